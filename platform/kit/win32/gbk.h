// Platform layer only, on Windows: GBK as UTF-16, which the system's wide
// calls take.
#pragma once

#include <string>
#include <string_view>

// A byte sequence GBK does not have is skipped.
std::wstring gbk_to_utf16(std::string_view gbk);
