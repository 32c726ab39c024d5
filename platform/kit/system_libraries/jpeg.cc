#include "platform/kit/system_libraries/jpeg.h"

#include <climits>
#include <csetjmp>
#include <cstdio>

// After the standard headers: it needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace {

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

// The image's size, read from its header with the output set to the
// Picture's layout; false at any fault. Only trivially destroyed objects live
// in its frame, which a fault leaves through longjmp.
bool start_decoding(jpeg_decompress_struct& decoder, DecodingFault& fault,
                    const unsigned char* data, std::size_t size) {
  if (setjmp(fault.back) != 0) return false;
  jpeg_mem_src(&decoder, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK) return false;
  // BGRX in memory is 0xXXRRGGBB in a little-endian word; X is cleared after.
  decoder.out_color_space = JCS_EXT_BGRX;
  return jpeg_start_decompress(&decoder) != 0;
}

// Decodes the rows into pixels, which hold the image's width × height words;
// false at any fault, as start_decoding.
bool decode_rows(jpeg_decompress_struct& decoder, DecodingFault& fault, std::uint32_t* pixels) {
  if (setjmp(fault.back) != 0) return false;
  while (decoder.output_scanline < decoder.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(
        pixels + static_cast<std::size_t>(decoder.output_scanline) * decoder.output_width);
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  jpeg_finish_decompress(&decoder);
  return true;
}

}  // namespace

// Through libjpeg's own interface, the library SDL_image decodes JPEGs with,
// so that nothing more is loaded for it; its default settings are SDL_image's.
std::optional<JpegImage> decode_jpeg(const unsigned char* data, std::size_t size) {
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "BGRX bytes make 0x00RRGGBB words");
  if (!is_jpeg(data, size) || size > ULONG_MAX) return std::nullopt;
  jpeg_decompress_struct decoder;
  DecodingFault fault;
  decoder.err = jpeg_std_error(&fault.manager);
  fault.manager.error_exit = give_up_decoding;
  fault.manager.emit_message = say_nothing;
  jpeg_create_decompress(&decoder);
  std::optional<JpegImage> image;
  if (start_decoding(decoder, fault, data, size) && decoder.output_width > 0 &&
      decoder.output_height > 0 && decoder.output_width <= INT_MAX / 4 &&
      decoder.output_height <= INT_MAX / decoder.output_width) {
    const int width = static_cast<int>(decoder.output_width);
    const int height = static_cast<int>(decoder.output_height);
    image.emplace(JpegImage{width, height,
                            std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)});
    if (!decode_rows(decoder, fault, image->pixels.data())) image.reset();
  }
  jpeg_destroy_decompress(&decoder);
  if (image) {
    for (std::uint32_t& pixel : image->pixels) pixel &= 0x00FFFFFF;
  }
  return image;
}
