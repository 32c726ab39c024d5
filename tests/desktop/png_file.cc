/*
 * Converts between PNG files and the harness's images through libpng's simplified interface.
 * Reading asks for four bytes a pixel whatever the file holds, so libpng fills the pixel words
 * directly; writing packs three bytes a pixel by hand and drops the top byte.
 */
#include "tests/desktop/png_file.h"

#include <png.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace png_file {

std::optional<x_desktop::Image> read(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
  // BGRA bytes are 0xAARRGGBB words on the little-endian machines we run on.
  static_assert(std::endian::native == std::endian::little);
  png.format = PNG_FORMAT_BGRA;
  x_desktop::Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  // The size is known once the header is read, and finish_read needs a buffer of exactly that many
  // pixels.
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

bool write(const std::string& path, const x_desktop::Image& image) {
  std::vector<png_byte> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (std::uint32_t pixel : image.pixels) {
    rgb.push_back(static_cast<png_byte>(pixel >> 16));
    rgb.push_back(static_cast<png_byte>(pixel >> 8));
    rgb.push_back(static_cast<png_byte>(pixel));
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  // A row stride of 0 means rows packed without padding, width * 3 bytes each.
  return png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace png_file
