/*
 * Checks copying between Pictures in memory: whole pictures, parts of them, a picture onto itself,
 * and pictures just made or resized. Drawing calls name only the source. The destination is the
 * shared draw target, so it has to be set before each draw and reset before the Picture behind it
 * goes away. The placement tests work out what every target pixel should hold from its coordinates
 * and compare the whole target, so a stray write outside the copied area fails as surely as a
 * missing one.
 */
#include <gtest/gtest.h>

#include "platform/kit/graphics.h"
#include "tests/support/test_names.h"

namespace {

// GROUND, INK and the white marker all differ, so a pixel's value tells where it came from.
constexpr std::uint32_t GROUND = 0x00102030;
constexpr std::uint32_t INK = 0x00A0B0C0;

void fill(Picture& picture, std::uint32_t pixel) {
  picture.pixels.assign(picture.pixels.size(), pixel);
}

// A 10×8 target in GROUND; copies of a 4×3 source in INK, whose corner pixel
// (its top-left) is marked so that misplaced rows or columns show.
class PictureCopy : public testing::Test {
 protected:
  void SetUp() override {
    fill(target, GROUND);
    fill(source, INK);
    source.pixels[0] = 0x00FFFFFF;
    // The target is handed over by address; TearDown resets it before the fixture's members are
    // destroyed.
    set_draw_target(&target);
  }
  void TearDown() override { set_draw_target(nullptr); }

  // What the target should hold after a copy at (x, y).
  std::uint32_t expected(int col, int row, int x, int y) const {
    // Maps a target pixel back to the source. For a copy at (-2, 1), target pixel (0, 1) gives sx
    // = 2, sy = 0: the two source columns left of the target are lost, not shifted in.
    const int sx = col - x;
    const int sy = row - y;
    if (sx < 0 || sy < 0 || sx >= source.width || sy >= source.height) return GROUND;
    return source.pixel(sx, sy);
  }

  // A failed ASSERT leaves only this helper, so one misplaced copy reports its first wrong pixel
  // and not dozens.
  void expect_copied_at(int x, int y) const {
    for (int row = 0; row < target.height; ++row) {
      for (int col = 0; col < target.width; ++col) {
        ASSERT_EQ(target.pixel(col, row), expected(col, row, x, y)) << "at " << col << "," << row;
      }
    }
  }

  // The placements below are chosen for these two sizes; changing either moves the edges they
  // probe.
  Picture target{10, 8};
  Picture source{4, 3};
};

struct Placement {
  const char* name;
  int x;
  int y;
};

// GoogleTest finds this by overload and shows the case's name in place of the struct's raw bytes.
void PrintTo(const Placement& p, std::ostream* out) { *out << p.name; }

class PictureCopyAt : public PictureCopy, public testing::WithParamInterface<Placement> {};

TEST_P(PictureCopyAt, ReplacesPixelsBeneathAndClipsToTarget) {
  const Placement& p = GetParam();
  draw_picture(p.x, p.y, &source, SRCCOPY);
  expect_copied_at(p.x, p.y);
}

// Several cases sit exactly on an edge. At (6, 5) the source ends at 6 + 4 = 10 and 5 + 3 = 8,
// touching the corner unclipped; at (-4, 0) its last column is -1, just outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureCopyAt,
    testing::Values(Placement{"Inside", 3, 2}, Placement{"AtOrigin", 0, 0},
                    Placement{"FillsBottomRightCorner", 6, 5}, Placement{"ClippedLeft", -2, 1},
                    Placement{"ClippedTop", 2, -2}, Placement{"ClippedRight", 8, 1},
                    Placement{"ClippedBottom", 2, 7}, Placement{"ClippedTopLeftCorner", -3, -2},
                    Placement{"EntirelyLeft", -4, 0}, Placement{"EntirelyBelow", 0, 8},
                    Placement{"FarOutside", -100000, 100000}),
    NamedByParam{});

TEST_F(PictureCopy, EmptyPictureCopiesNothing) {
  const Picture empty;
  draw_picture(0, 0, &empty, SRCCOPY);
  for (std::uint32_t pixel : target.pixels) ASSERT_EQ(pixel, GROUND);
}

TEST_F(PictureCopy, SourceLargerThanTargetCoversIt) {
  Picture large(30, 30);
  for (int i = 0; i < 30 * 30; ++i) large.pixels[i] = static_cast<std::uint32_t>(i);
  // Covers columns -5 to 24 and rows -7 to 22, more than the target on every side. Target pixel
  // (0, 0) takes source pixel (5, 7), value 7 * 30 + 5 = 215.
  draw_picture(-5, -7, &large, SRCCOPY);
  for (int row = 0; row < target.height; ++row) {
    for (int col = 0; col < target.width; ++col) {
      ASSERT_EQ(target.pixel(col, row), large.pixel(col + 5, row + 7));
    }
  }
}

TEST_F(PictureCopy, PictureCopiedOntoItselfMovesItsOwnPixels) {
  for (int i = 0; i < 10 * 8; ++i) target.pixels[i] = static_cast<std::uint32_t>(i);
  // The copy overwrites its own source, so the expected values come from a snapshot. Copying
  // forward in place would smear: (1, 1) becomes 0, and (2, 2) would then read that 0 where 11
  // belongs.
  const std::vector<std::uint32_t> before = target.pixels;
  draw_picture(1, 1, &target, SRCCOPY);
  for (int row = 1; row < target.height; ++row) {
    for (int col = 1; col < target.width; ++col) {
      ASSERT_EQ(target.pixel(col, row), before[(row - 1) * 10 + (col - 1)]);
    }
  }
  EXPECT_EQ(target.pixel(0, 0), before[0]);
}

// A part of the source copied: width×height from (from_x, from_y) put at (x, y).
struct PartPlacement {
  const char* name;
  int x;
  int y;
  int width;
  int height;
  int from_x;
  int from_y;
};

void PrintTo(const PartPlacement& p, std::ostream* out) { *out << p.name; }

class PictureCopyPart : public PictureCopy, public testing::WithParamInterface<PartPlacement> {};

TEST_P(PictureCopyPart, CopiesOnlyThePartWithinTheSourceAndTheTarget) {
  const PartPlacement& p = GetParam();
  // Gives each source pixel its own value, none equal to GROUND, so a part taken from the wrong
  // offset shows.
  for (int i = 0; i < source.width * source.height; ++i) {
    source.pixels[i] = 0x00400000 + static_cast<std::uint32_t>(i);
  }
  draw_picture_part(p.x, p.y, p.width, p.height, &source, p.from_x, p.from_y, SRCCOPY);
  for (int row = 0; row < target.height; ++row) {
    for (int col = 0; col < target.width; ++col) {
      const int sx = col - p.x + p.from_x;
      const int sy = row - p.y + p.from_y;
      // Both bounds matter: a source pixel outside the part must not be copied, and a part
      // reaching outside the source leaves GROUND there. From (-2, -1) put at (5, 4), source pixel
      // (0, 0) still lands at (7, 5), not at the part's corner.
      const bool in_part =
          sx >= p.from_x && sx < p.from_x + p.width && sy >= p.from_y && sy < p.from_y + p.height;
      const bool in_source = sx >= 0 && sx < source.width && sy >= 0 && sy < source.height;
      ASSERT_EQ(target.pixel(col, row), in_part && in_source ? source.pixel(sx, sy) : GROUND)
          << "at " << col << "," << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureCopyPart,
    testing::Values(PartPlacement{"WholeSource", 3, 2, 4, 3, 0, 0},
                    PartPlacement{"InnerPart", 3, 2, 2, 2, 1, 1},
                    PartPlacement{"OneColumn", 0, 0, 1, 3, 3, 0},
                    PartPlacement{"PartBeyondSourceRightAndBottom", 5, 4, 6, 6, 2, 1},
                    PartPlacement{"PartBeforeSourceLeftAndTop", 5, 4, 3, 3, -2, -1},
                    PartPlacement{"ClippedByTarget", 8, 6, 4, 3, 0, 0},
                    PartPlacement{"ClippedByTargetTopLeft", -1, -1, 3, 2, 1, 1},
                    PartPlacement{"EmptyPart", 2, 2, 0, 3, 0, 0},
                    PartPlacement{"PartOutsideSource", 2, 2, 2, 2, 4, 0}),
    NamedByParam{});

TEST(NewPicture, SizedIsAllBlackAndEmptyIsZeroByZero) {
  const Picture sized(7, 5);
  EXPECT_EQ(sized.width, 7);
  EXPECT_EQ(sized.height, 5);
  ASSERT_EQ(sized.pixels.size(), 35u);
  for (std::uint32_t pixel : sized.pixels) EXPECT_EQ(pixel, 0u);
  const Picture empty;
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, 0);
  EXPECT_TRUE(empty.pixels.empty());
}

TEST(ResizedPicture, IsAllBlackAtTheNewSizeAndEmptyAtZeroKeepingItsTextSettings) {
  Picture picture(3, 2);
  fill(picture, INK);
  picture.text_colour = INK;
  resize_picture(&picture, 4, 5);
  EXPECT_EQ(picture.width, 4);
  EXPECT_EQ(picture.height, 5);
  // Growing from 6 to 20 pixels must also blacken the first six; a plain vector resize would leave
  // them INK.
  EXPECT_EQ(picture.pixels, std::vector<std::uint32_t>(20, 0));
  resize_picture(&picture, 0, 0);
  EXPECT_EQ(picture.width, 0);
  EXPECT_EQ(picture.height, 0);
  EXPECT_TRUE(picture.pixels.empty());
  // Clearing a vector keeps its capacity, so the storage itself has to be released.
  EXPECT_EQ(picture.pixels.capacity(), 0u) << "an emptied picture keeps no memory";
  EXPECT_EQ(picture.text_colour, INK);
  Picture target(2, 2);
  fill(target, GROUND);
  set_draw_target(&target);
  draw_picture(0, 0, &picture, SRCCOPY);
  set_draw_target(nullptr);
  EXPECT_EQ(target.pixels, std::vector<std::uint32_t>(4, GROUND))
      << "an emptied picture draws nothing";
}

}  // namespace
