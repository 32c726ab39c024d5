/*
 * Runs picture decoding and resource loading against the real SDL_image library. The decoding
 * tests encode a 3×2 pattern to PNG in memory, hand those bytes to decode_picture() and compare
 * size and pixels with the pattern. The failure tests start from a marked 3×3 picture and expect
 * it back as it was. The resource tests load by type and name, then check the size and the top
 * byte of the pixels.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/kit/graphics.h"
#include "platform/kit/resource_picture.h"

namespace {

// A small lossless image (PNG) with a distinct pixel at each place, so that
// swapped channels, rows or columns show.
const std::uint32_t PATTERN[2][3] = {{0x00FF0000, 0x0000FF00, 0x000000FF},
                                     {0x00123456, 0x00FFFFFF, 0x00000000}};

std::vector<unsigned char> pattern_image() {
  // In ARGB8888 a pixel is one 32-bit value, 0xAARRGGBB, so PATTERN's numbers can be written as
  // they stand once alpha is added.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int row = 0; row < 2; ++row) {
    // Rows lie pitch bytes apart, which may be more than width * 4, so the row offset is added in
    // bytes before the cast to pixels.
    auto* pixels =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + row * surface->pitch);
    // The pattern's top byte is 0, which would be full transparency here; setting it to 0xFF makes
    // the pixels opaque.
    for (int col = 0; col < 3; ++col) pixels[col] = 0xFF000000 | PATTERN[row][col];
  }
  std::vector<unsigned char> bytes(4096);
  // The memory stream cannot grow its buffer, so the encoded image has to fit into the 4096 bytes.
  SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  // The last argument, 0, leaves the stream open, so that its position can still be read below.
  EXPECT_EQ(IMG_SavePNG_RW(surface, out, 0), 0);
  // The write position after saving is the length of the PNG; it has to be read before the close
  // frees the stream.
  bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return bytes;
}

// A 3×3 picture marked so that any change to it shows.
struct MarkedPicture : Picture {
  MarkedPicture() : Picture(3, 3) { pixels.assign(9, 0x00ABCDEF); }
};

void expect_unchanged(const Picture& picture) {
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.height, 3);
  EXPECT_EQ(picture.pixels, std::vector<std::uint32_t>(9, 0x00ABCDEF));
}

TEST(DecodePicture, TakesTheImagesOwnSizeAndPixelsAsRrggbb) {
  const std::vector<unsigned char> image = pattern_image();
  Picture picture;
  // A size of 0 by 0 asks for the image's own size.
  ASSERT_TRUE(decode_picture(&picture, image.data(), image.size(), 0, 0));
  ASSERT_EQ(picture.width, 3);
  ASSERT_EQ(picture.height, 2);
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 3; ++col) EXPECT_EQ(picture.pixel(col, row), PATTERN[row][col]);
  }
}

TEST(DecodePicture, NonzeroSizeScalesTheImage) {
  const std::vector<unsigned char> image = pattern_image();
  Picture picture;
  ASSERT_TRUE(decode_picture(&picture, image.data(), image.size(), 6, 4));
  EXPECT_EQ(picture.width, 6);
  EXPECT_EQ(picture.height, 4);
  EXPECT_EQ(picture.pixel(0, 0), PATTERN[0][0]);
  // At twice the size, (5, 3) falls into source pixel (2, 1), the last one of the pattern.
  EXPECT_EQ(picture.pixel(5, 3), PATTERN[1][2]);
}

TEST(DecodePicture, UndecodableBytesLeaveThePictureUnchanged) {
  std::vector<unsigned char> image = pattern_image();
  // The first third still begins like a PNG but breaks off before the image is complete.
  image.resize(image.size() / 3);
  const unsigned char not_an_image[] = "not an image at all";
  MarkedPicture picture;
  EXPECT_FALSE(decode_picture(&picture, image.data(), image.size(), 0, 0));
  EXPECT_FALSE(decode_picture(&picture, not_an_image, sizeof not_an_image, 0, 0));
  EXPECT_FALSE(decode_picture(&picture, nullptr, 0, 0, 0));
  expect_unchanged(picture);
}

struct ResourceSize {
  const char* name;
  int width;
  int height;
};

void PrintTo(const ResourceSize& r, std::ostream* out) { *out << r.name; }

class LoadResourcePicture : public testing::TestWithParam<ResourceSize> {};

TEST_P(LoadResourcePicture, TakesTheJpegsOwnSize) {
  const ResourceSize& r = GetParam();
  Picture picture;
  load_resource_picture(&picture, "IMAGE", r.name, 0, 0, false);
  EXPECT_EQ(picture.width, r.width);
  EXPECT_EQ(picture.height, r.height);
  ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(r.width) * r.height);
  // Pixels are 0x00RRGGBB: no alpha may remain in the top byte.
  for (std::uint32_t pixel : picture.pixels) ASSERT_EQ(pixel & 0xFF000000, 0u);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LoadResourcePicture,
                         testing::Values(ResourceSize{"BORDER", 50, 50},
                                         ResourceSize{"GY", 100, 50}, ResourceSize{"HZ", 50, 100},
                                         ResourceSize{"GAMEITF", 200, 350},
                                         ResourceSize{"MENU", 500, 350}),
                         [](const testing::TestParamInfo<ResourceSize>& info) {
                           return std::string(info.param.name);
                         });

TEST(LoadResourcePicture, MissingResourceLeavesThePictureUnchanged) {
  MarkedPicture picture;
  load_resource_picture(&picture, "IMAGE", "NO_SUCH_PICTURE", 0, 0, false);
  // MENU does exist under the type IMAGE, so this load fails on the type alone.
  load_resource_picture(&picture, "BITMAP", "MENU", 0, 0, false);
  expect_unchanged(picture);
}

}  // namespace
