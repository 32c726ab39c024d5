// UTF-8 source text to the UTF-16 that dialog templates carry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Nothing when the bytes are not well-formed UTF-8: a stray or missing
// continuation byte, an overlong form, a surrogate or a code point past U+10FFFF.
std::optional<std::u16string> utf16_from_utf8(std::string_view text);
