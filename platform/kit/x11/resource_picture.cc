#include <SDL2/SDL_image.h>

#include <climits>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

// After the standard headers: it needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "platform/kit/internal/kit_lock.h"
#include "platform/kit/internal/resources.h"
#include "platform/kit/resource_picture.h"

namespace {

// 0x00RRGGBB in 32 bits, the Picture's own pixel layout.
constexpr Uint32 PICTURE_FORMAT = SDL_PIXELFORMAT_RGB888;

SDL_Surface* decoded_image(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size > static_cast<std::size_t>(INT_MAX)) return nullptr;
  SDL_RWops* bytes = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!bytes) return nullptr;
  SDL_Surface* image = IMG_Load_RW(bytes, 1);
  if (!image) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(image, PICTURE_FORMAT, 0);
  SDL_FreeSurface(image);
  return converted;
}

SDL_Surface* scaled_image(SDL_Surface* image, int width, int height) {
  if (image->w == width && image->h == height) return image;
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, PICTURE_FORMAT);
  if (scaled && SDL_BlitScaled(image, nullptr, scaled, nullptr) != 0) {
    SDL_FreeSurface(scaled);
    scaled = nullptr;
  }
  SDL_FreeSurface(image);
  return scaled;
}

bool is_jpeg(const unsigned char* data, std::size_t size) {
  return data != nullptr && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// libjpeg's report of a fault ends the decoding here rather than the process.
struct DecodingFault {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

[[noreturn]] void give_up_decoding(j_common_ptr decoder) {
  std::longjmp(reinterpret_cast<DecodingFault*>(decoder->err)->back, 1);
}

void say_nothing(j_common_ptr /*decoder*/, int /*level*/) {}

// Decodes the JPEG into pixels, which hold the image's width × height words;
// false at any fault. Only trivially destroyed objects live in its frame, which
// a fault leaves through longjmp.
bool decode_jpeg_into(jpeg_decompress_struct& decoder, DecodingFault& fault,
                      std::uint32_t* pixels) {
  if (setjmp(fault.back) != 0) return false;
  while (decoder.output_scanline < decoder.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(
        pixels + static_cast<std::size_t>(decoder.output_scanline) * decoder.output_width);
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  jpeg_finish_decompress(&decoder);
  return true;
}

// The image's size, read from its header with the output set to the
// Picture's layout; false at any fault.
bool start_decoding(jpeg_decompress_struct& decoder, DecodingFault& fault,
                    const unsigned char* data, std::size_t size) {
  if (setjmp(fault.back) != 0) return false;
  jpeg_mem_src(&decoder, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK) return false;
  // BGRX in memory is 0xXXRRGGBB in a little-endian word; X is cleared after.
  decoder.out_color_space = JCS_EXT_BGRX;
  return jpeg_start_decompress(&decoder) != 0;
}

// A JPEG at its own size, decoded by libjpeg-turbo (the library SDL_image
// decodes JPEGs with, so nothing more is loaded for it) straight into the
// Picture's 32-bit layout, with its default settings (accurate DCT, smooth
// upsampling), without SDL_image's 24-bit surface and the conversion after
// it. Nothing when the data is no JPEG it can decode.
std::optional<std::vector<std::uint32_t>> decoded_jpeg(const unsigned char* data, std::size_t size,
                                                       int* width, int* height) {
  if (!is_jpeg(data, size) || size > ULONG_MAX) return std::nullopt;
  jpeg_decompress_struct decoder;
  DecodingFault fault;
  decoder.err = jpeg_std_error(&fault.manager);
  fault.manager.error_exit = give_up_decoding;
  fault.manager.emit_message = say_nothing;
  jpeg_create_decompress(&decoder);
  std::optional<std::vector<std::uint32_t>> pixels;
  if (start_decoding(decoder, fault, data, size) && decoder.output_width > 0 &&
      decoder.output_height > 0 && decoder.output_width <= INT_MAX / 4 &&
      decoder.output_height <= INT_MAX / decoder.output_width) {
    *width = static_cast<int>(decoder.output_width);
    *height = static_cast<int>(decoder.output_height);
    pixels.emplace(static_cast<std::size_t>(*width) * *height);
    if (!decode_jpeg_into(decoder, fault, pixels->data())) pixels.reset();
  }
  jpeg_destroy_decompress(&decoder);
  if (pixels) {
    for (std::uint32_t& pixel : *pixels) pixel &= 0x00FFFFFF;
  }
  return pixels;
}

void take_pixels(Picture* picture, int width, int height, std::vector<std::uint32_t> pixels) {
  std::lock_guard lock(kit_lock());
  picture->width = width;
  picture->height = height;
  picture->pixels = std::move(pixels);
}

}  // namespace

bool decode_picture(Picture* picture, const unsigned char* data, std::size_t size, int width,
                    int height) {
  static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "BGRX bytes make 0x00RRGGBB words");
  int jpeg_width = 0;
  int jpeg_height = 0;
  if (std::optional<std::vector<std::uint32_t>> pixels =
          decoded_jpeg(data, size, &jpeg_width, &jpeg_height)) {
    if ((width <= 0 || width == jpeg_width) && (height <= 0 || height == jpeg_height)) {
      take_pixels(picture, jpeg_width, jpeg_height, std::move(*pixels));
      return true;
    }
  }
  SDL_Surface* image = decoded_image(data, size);
  if (!image) return false;
  image = scaled_image(image, width > 0 ? width : image->w, height > 0 ? height : image->h);
  if (!image) return false;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image->w) * image->h);
  for (int row = 0; row < image->h; ++row) {
    const auto* from = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(image->pixels) + static_cast<std::size_t>(row) * image->pitch);
    for (int col = 0; col < image->w; ++col) {
      pixels[static_cast<std::size_t>(row) * image->w + col] = from[col] & 0x00FFFFFF;
    }
  }
  const int decoded_width = image->w;
  const int decoded_height = image->h;
  SDL_FreeSurface(image);
  take_pixels(picture, decoded_width, decoded_height, std::move(pixels));
  return true;
}

// Every Picture takes the decoded size, so resize changes nothing here.
void load_resource_picture(Picture* picture, const char* type, const char* name, int width,
                           int height, bool /*resize*/) {
  const Resource* resource = find_resource(type, name);
  if (!resource) return;
  decode_picture(picture, resource->data, resource->size, width, height);
}
