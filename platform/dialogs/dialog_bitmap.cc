/*
 * Turns a bitmap's header and rows into 0x00RRGGBB pixels, top row first. The header and the
 * length are checked before any pixel is read, and the picture is written only at the end, so a
 * refusal leaves it as it was.
 */
#include "platform/dialogs/dialog_bitmap.h"

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t INFO_HEADER_SIZE = 40;
constexpr std::uint32_t BI_RGB = 0;
constexpr int LARGEST_SIDE = 1 << 14;

std::uint32_t u32_at(const unsigned char* p) {
  // The top byte is widened first: as an int, 0x80 or more shifted by 24 would reach the sign bit.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t u16_at(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

bool decode_dib(Picture* picture, const unsigned char* data, std::size_t size) {
  if (data == nullptr || size < INFO_HEADER_SIZE) return false;
  const std::uint32_t header_size = u32_at(data);
  const auto width = static_cast<std::int32_t>(u32_at(data + 4));
  const auto stored_height = static_cast<std::int32_t>(u32_at(data + 8));
  const int bits = u16_at(data + 14);
  const std::uint32_t compression = u32_at(data + 16);
  const std::uint32_t colours_used = u32_at(data + 32);
  if (header_size < INFO_HEADER_SIZE || header_size > size || u16_at(data + 12) != 1) return false;
  if ((bits != 24 && bits != 32) || compression != BI_RGB || colours_used != 0) return false;
  if (width <= 0 || width > LARGEST_SIDE || stored_height == 0 ||
      std::abs(stored_height) > LARGEST_SIDE) {
    return false;
  }
  const int height = std::abs(stored_height);
  const std::size_t bytes_per_pixel = static_cast<std::size_t>(bits) / 8;
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15, stored as 16.
  const std::size_t row_bytes = (static_cast<std::size_t>(width) * bytes_per_pixel + 3) / 4 * 4;
  // Counts the whole rows that fit; header_size is at most size by now, so the subtraction cannot
  // wrap.
  if ((size - header_size) / row_bytes < static_cast<std::size_t>(height)) return false;

  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  const unsigned char* rows = data + header_size;
  for (int row = 0; row < height; ++row) {
    // A positive height stores the bottom row first.
    const int stored_row = stored_height > 0 ? height - 1 - row : row;
    const unsigned char* from = rows + static_cast<std::size_t>(stored_row) * row_bytes;
    for (int col = 0; col < width; ++col, from += bytes_per_pixel) {
      // Bytes are stored blue, green, red; a 32-bit pixel's fourth is dropped.
      pixels[static_cast<std::size_t>(row) * width + col] =
          static_cast<std::uint32_t>(from[2]) << 16 | from[1] << 8 | from[0];
    }
  }
  picture->width = width;
  picture->height = height;
  picture->pixels = std::move(pixels);
  return true;
}
