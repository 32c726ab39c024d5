// Pictures decoded by the browser's own image decoder, as the Windows build
// uses the system's: exactly the bytes' colours, with no colour management.
#include "platform/kit/back_end.h"

#include <emscripten.h>

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/kit/internal/kit_lock.h"
#include "platform/kit/picture.h"
#include "platform/kit/web/game_canvas.h"

namespace {

// Decodes the image, scaled to width×height unless those are 0, and keeps
// its pixels for take_decoded_pixels; returns its width and height, or 0 for
// bytes that do not decode.
// clang-format off
EM_ASYNC_JS(int, decode_image, (const unsigned char* data, int size, int width, int height,
                                int* decoded_height), {
  // A picture scaled takes its own pixels, none blended between them.
  const options = {colorSpaceConversion: 'none', premultiplyAlpha: 'none', resizeQuality: 'pixelated'};
  if (width > 0) options.resizeWidth = width;
  if (height > 0) options.resizeHeight = height;
  let image;
  try {
    image = await createImageBitmap(new Blob([HEAPU8.slice(data, data + size)]), options);
  } catch (error) {
    return 0;
  }
  const canvas = typeof OffscreenCanvas === 'function'
      ? new OffscreenCanvas(image.width, image.height)
      : Object.assign(document.createElement('canvas'), {width: image.width, height: image.height});
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  Module.vennorkDecoded = context.getImageData(0, 0, image.width, image.height).data;
  HEAP32[decoded_height >> 2] = image.height;
  return image.width;
});
// clang-format on

// The kept pixels as 0x00RRGGBB.
// clang-format off
EM_JS(void, take_decoded_pixels, (std::uint32_t* out), {
  const rgba = Module.vennorkDecoded;
  Module.vennorkDecoded = null;
  for (let i = 0, n = rgba.length / 4; i < n; ++i) {
    HEAPU32[(out >> 2) + i] = rgba[i * 4] << 16 | rgba[i * 4 + 1] << 8 | rgba[i * 4 + 2];
  }
});
// clang-format on

}  // namespace

bool decode_picture(Picture* picture, const unsigned char* data, std::size_t size, int width,
                    int height) {
  if (data == nullptr || size == 0 || size > 0x7FFFFFFF) return false;
  // The page is the browser's while the picture decodes: the canvas shows
  // what was drawn before, such as the menu while the other pictures decode.
  present_game_canvas();
  int decoded_height = 0;
  const int decoded_width =
      decode_image(data, static_cast<int>(size), width, height, &decoded_height);
  if (decoded_width <= 0 || decoded_height <= 0) return false;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(decoded_width) * decoded_height);
  take_decoded_pixels(pixels.data());
  std::lock_guard lock(kit_lock());
  picture->width = decoded_width;
  picture->height = decoded_height;
  picture->pixels = std::move(pixels);
  return true;
}
