// Files read whole, and the little-endian numbers of the binary formats the
// game carries (bitmaps, dialog templates).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The file's bytes, or none when it cannot be read.
std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path);
// The file as text, or empty when it cannot be read.
std::string file_text(const std::filesystem::path& path);

// The size-byte little-endian number at data[at]; the bytes' own form
// throws std::out_of_range when it would read past their end.
std::uint32_t little_endian(const std::uint8_t* data, std::size_t at, int size);
std::uint32_t little_endian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size);
