// Platform layer only: JPEGs decoded by libjpeg-turbo straight into a
// Picture's pixel layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct JpegImage {
  int width;
  int height;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row by row from the top
};

// The JPEG at its own size, with the settings SDL_image gives libjpeg-turbo
// (accurate DCT, smooth upsampling). Nothing when the bytes are no JPEG it
// can decode.
std::optional<JpegImage> decode_jpeg(const unsigned char* data, std::size_t size);
