// The kit on X11 decodes its JPEGs itself, straight into its pixels: every
// picture the game carries must come out exactly as SDL_image decodes it.
#include "platform/kit/resource_picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/kit/graphics.h"
#include "platform/kit/internal/resources.h"
#include "screens/pictures.h"
#include "tests/support/test_names.h"

namespace {

struct PictureName {
  const char* name;
};

void PrintTo(const PictureName& p, std::ostream* out) { *out << p.name; }

// VENNORK_PICTURES applies these two macros to its entries: the first keeps just the name, as a
// string, and the second expands to nothing. The test list thus follows the catalogue by itself.
#define VENNORK_PICTURE_NAME(name, load_place, width, height) PictureName{#name},
#define VENNORK_NO_NAME(name)
const PictureName PICTURE_NAMES[] = {VENNORK_PICTURES(VENNORK_PICTURE_NAME, VENNORK_NO_NAME)};
#undef VENNORK_PICTURE_NAME
#undef VENNORK_NO_NAME

std::vector<std::uint32_t> rgb_words(SDL_Surface* words) {
  std::vector<std::uint32_t> pixels;
  for (int row = 0; row < words->h; ++row) {
    // The pitch is in bytes and may exceed the row's pixels, so the offset is added to a byte
    // pointer before the cast.
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(words->pixels) +
                                                       row * words->pitch);
    // The top byte of an RGB888 word is no colour, so it is cleared before comparing.
    for (int col = 0; col < words->w; ++col) pixels.push_back(from[col] & 0x00FFFFFF);
  }
  return pixels;
}

class JpegDecoding : public testing::TestWithParam<PictureName> {};

TEST_P(JpegDecoding, GivesSdlImagesPixels) {
  const Resource* resource = find_resource("IMAGE", GetParam().name);
  ASSERT_NE(resource, nullptr);
  // The final 1 makes IMG_Load_RW close the stream as well.
  SDL_Surface* image =
      IMG_Load_RW(SDL_RWFromConstMem(resource->data, static_cast<int>(resource->size)), 1);
  ASSERT_NE(image, nullptr);
  // Whatever format SDL_image chose, this gives one 32-bit word a pixel, as rgb_words needs.
  SDL_Surface* words = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(image);
  ASSERT_NE(words, nullptr);
  const std::vector<std::uint32_t> expected = rgb_words(words);
  Picture decoded;
  load_resource_picture(&decoded, "IMAGE", GetParam().name, 0, 0, false);
  EXPECT_EQ(decoded.width, words->w);
  EXPECT_EQ(decoded.height, words->h);
  // The expected words have a zero top byte, so the decoded ones must too.
  EXPECT_EQ(decoded.pixels, expected);
  SDL_FreeSurface(words);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, JpegDecoding, testing::ValuesIn(PICTURE_NAMES), NamedByParam{});

}  // namespace
