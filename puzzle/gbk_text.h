// GBK, the encoding of a level's title: ASCII bytes, and two-byte characters
// of a lead byte 0x81–0xFE and a trail byte 0x40–0xFE other than 0x7F.
#pragma once

#include <cstddef>
#include <string_view>

// The longest prefix of a GBK text that fits max_bytes without splitting a
// double-byte character.
std::string_view gbk_prefix(std::string_view text, std::size_t max_bytes);

// The offset of the first byte that breaks GBK: one that starts no character,
// or a lead byte without its trail byte. The size when none does.
std::size_t gbk_break(std::string_view text);
