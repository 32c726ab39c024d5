/*
 * Reads whole files into memory and assembles little-endian numbers from their bytes.
 */
#include "tests/support/file_bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // A stream that failed to open yields no characters, so the result is empty.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string file_text(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t little_endian(const std::uint8_t* data, std::size_t at, int size) {
  std::uint32_t value = 0;
  // Starts at the highest byte, so 34 12 becomes 0x12 and then 0x1234.
  for (int i = size - 1; i >= 0; --i) value = value << 8 | data[at + i];
  return value;
}

std::uint32_t little_endian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  if (at + size > bytes.size()) throw std::out_of_range("a number past the end of the bytes");
  return little_endian(bytes.data(), at, size);
}
