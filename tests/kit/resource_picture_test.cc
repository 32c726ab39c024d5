// The game's pictures decoded from the program's resources.
#include "platform/kit/resource_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/kit/graphics.h"
#include "screens/pictures.h"
#include "tests/support/test_names.h"

namespace {

struct ResourceSize {
  const char* name;
  int width;
  int height;
};

void PrintTo(const ResourceSize& r, std::ostream* out) { *out << r.name; }

// Every picture of the game's list.
#define VENNORK_RESOURCE_SIZE(name, load_place, width, height) ResourceSize{#name, width, height},
// Entries listed without a size go through this macro, which expands to nothing, so they yield no
// test case. For the others the entry's name becomes a string that serves as both resource name
// and test name.
#define VENNORK_NO_SIZE(name)
const ResourceSize RESOURCE_SIZES[] = {VENNORK_PICTURES(VENNORK_RESOURCE_SIZE, VENNORK_NO_SIZE)};
#undef VENNORK_RESOURCE_SIZE
#undef VENNORK_NO_SIZE

class LoadResourcePicture : public testing::TestWithParam<ResourceSize> {};

TEST_P(LoadResourcePicture, TakesTheJpegsOwnSizeAndManyColours) {
  const ResourceSize& r = GetParam();
  Picture picture;
  // Zero for width and height asks for the size stored in the resource, which must match the one
  // in the list.
  load_resource_picture(&picture, "IMAGE", r.name, 0, 0, false);
  EXPECT_EQ(picture.width, r.width);
  EXPECT_EQ(picture.height, r.height);
  ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(r.width) * r.height);
  for (std::uint32_t pixel : picture.pixels) ASSERT_EQ(pixel & 0xFF000000, 0u);
  // More than one distinct value rules out a buffer that was sized but never filled.
  const std::set<std::uint32_t> colours(picture.pixels.begin(), picture.pixels.end());
  EXPECT_GT(colours.size(), 1u) << "a decoded picture of one colour";
}

// The Catalogue prefix keeps these cases apart from the plain tests below that share the suite's
// name.
INSTANTIATE_TEST_SUITE_P(Catalogue, LoadResourcePicture, testing::ValuesIn(RESOURCE_SIZES),
                         NamedByParam{});

TEST(LoadResourcePicture, ScalesToTheSizeAskedWithThePicturesOwnPixels) {
  Picture menu;
  load_resource_picture(&menu, "IMAGE", "MENU", 0, 0, false);
  Picture small;
  load_resource_picture(&small, "IMAGE", "MENU", 50, 35, true);
  EXPECT_EQ(small.width, 50);
  EXPECT_EQ(small.height, 35);
  // Nearest neighbour: the scaled picture's pixels are the original's.
  const std::set<std::uint32_t> colours(menu.pixels.begin(), menu.pixels.end());
  // Interpolating would blend neighbours into values the full-size picture may not contain.
  EXPECT_TRUE(std::all_of(small.pixels.begin(), small.pixels.end(),
                          [&](std::uint32_t p) { return colours.count(p) == 1; }));
}

// Covers both ways to miss: a name that does not exist, and an existing name under another type.
// The picture starts with a size and pixels of its own, so clearing or resizing it before the
// lookup fails would show.
TEST(LoadResourcePicture, MissingResourceLeavesThePictureUnchanged) {
  Picture picture(3, 3);
  picture.pixels.assign(9, 0x00ABCDEF);
  load_resource_picture(&picture, "IMAGE", "NO_SUCH_PICTURE", 0, 0, false);
  load_resource_picture(&picture, "BITMAP", "MENU", 0, 0, false);
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.height, 3);
  EXPECT_EQ(picture.pixels, std::vector<std::uint32_t>(9, 0x00ABCDEF));
}

}  // namespace
