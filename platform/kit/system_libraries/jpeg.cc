#include "platform/kit/system_libraries/jpeg.h"

#include <turbojpeg.h>

namespace {

bool is_jpeg(const unsigned char* data, std::size_t size) {
  return data != nullptr && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

}  // namespace

std::optional<JpegImage> decode_jpeg(const unsigned char* data, std::size_t size) {
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "BGRX bytes make 0x00RRGGBB words");
  if (!is_jpeg(data, size)) return std::nullopt;
  tjhandle decoder = tjInitDecompress();
  if (!decoder) return std::nullopt;
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colour_space = 0;
  std::optional<JpegImage> image;
  const auto length = static_cast<unsigned long>(size);
  if (tjDecompressHeader3(decoder, data, length, &width, &height, &subsampling, &colour_space) ==
          0 &&
      width > 0 && height > 0) {
    image.emplace(JpegImage{width, height,
                            std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)});
    // BGRX in memory is 0xXXRRGGBB in a little-endian word; X is cleared after.
    if (tjDecompress2(decoder, data, length, reinterpret_cast<unsigned char*>(image->pixels.data()),
                      width, width * 4, height, TJPF_BGRX, 0) != 0) {
      image.reset();
    }
  }
  tjDestroy(decoder);
  if (image) {
    for (std::uint32_t& pixel : image->pixels) pixel &= 0x00FFFFFF;
  }
  return image;
}
