// Platform layer only: GBK, the encoding of every text the game holds, to and from UTF-8, which
// SDL, fontconfig and X11 take, and on Windows to UTF-16, which its wide calls take.
#pragma once

#include <string>
#include <string_view>

// A byte sequence that is not valid in the source encoding is skipped.
std::string gbk_to_utf8(std::string_view gbk);
std::string utf8_to_gbk(std::string_view utf8);
#ifdef _WIN32
std::wstring gbk_to_utf16(std::string_view gbk);
#endif
