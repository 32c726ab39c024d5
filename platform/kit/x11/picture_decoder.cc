/*
 * Decodes image bytes into a Picture by one of two routes: a JPEG wanted at its own size directly,
 * anything else through an SDL surface that is converted, scaled and copied. Both end in
 * take_pixels, the one place that changes the Picture, so a failed decode leaves it as it was.
 */
#include <SDL2/SDL_image.h>

#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/kit/back_end.h"
#include "platform/kit/internal/kit_lock.h"
#include "platform/kit/picture.h"
#include "platform/kit/system_libraries/jpeg.h"

namespace {

// 0x00RRGGBB in 32 bits, the Picture's own pixel layout.
constexpr Uint32 PICTURE_FORMAT = SDL_PIXELFORMAT_RGB888;

// The caller frees the result. IMG_Load_RW closes the stream itself, even when it fails.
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

// Takes over image: it is either returned or freed, also on failure, so the caller keeps only the
// result.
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

// Size and pixels change under one lock, so they always match for a reader holding it. Moving the
// vector keeps that hold short.
void take_pixels(Picture* picture, int width, int height, std::vector<std::uint32_t> pixels) {
  std::lock_guard lock(kit_lock());
  picture->width = width;
  picture->height = height;
  picture->pixels = std::move(pixels);
}

}  // namespace

bool decode_picture(Picture* picture, const unsigned char* data, std::size_t size, int width,
                    int height) {
  // A JPEG at its own size straight into the Picture's layout, without SDL_image's
  // 24-bit surface and the conversion after it.
  if (std::optional<JpegImage> jpeg = decode_jpeg(data, size)) {
    if ((width <= 0 || width == jpeg->width) && (height <= 0 || height == jpeg->height)) {
      take_pixels(picture, jpeg->width, jpeg->height, std::move(jpeg->pixels));
      return true;
    }
  }
  SDL_Surface* image = decoded_image(data, size);
  if (!image) return false;
  // Each side is settled alone, without keeping proportions: 640×480 asked for as 320 by 0 becomes
  // 320×480.
  image = scaled_image(image, width > 0 ? width : image->w, height > 0 ? height : image->h);
  if (!image) return false;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image->w) * image->h);
  for (int row = 0; row < image->h; ++row) {
    // Rows are found by pitch, in bytes, since SDL may pad them beyond the width.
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
