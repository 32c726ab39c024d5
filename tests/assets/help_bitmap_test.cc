// The help dialog's picture, assets/help_bitmap.bmp (bitmap resource 102), is
// the plain Windows BMP the dialog loads: a BITMAPFILEHEADER and a
// BITMAPINFOHEADER of exactly the agreed fields, then 400x280 pixels bottom-up
// as blue, green, red, 0xFF. And it is the right picture: level 10's puzzle
// screen scaled by 0.8 with red marks over it, the command icons left clear.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"

namespace {

constexpr int WIDTH = 400;
constexpr int HEIGHT = 280;
constexpr std::size_t PIXELS_AT = 54;
constexpr std::size_t FILE_SIZE = PIXELS_AT + 4u * WIDTH * HEIGHT;  // 448,054

std::vector<std::uint8_t> help_bitmap() {
  return file_bytes(std::string(VENNORK_ASSETS_DIR) + "/help_bitmap.bmp");
}

struct Rgb {
  int r, g, b;
};

// (x, y) counted from the top left, as the picture is seen.
Rgb pixel(const std::vector<std::uint8_t>& bytes, int x, int y) {
  const std::size_t at = PIXELS_AT + 4u * (static_cast<std::size_t>(HEIGHT - 1 - y) * WIDTH + x);
  return {bytes[at + 2], bytes[at + 1], bytes[at]};
}

bool clearly_red(Rgb p) { return p.r >= 180 && p.g <= 70 && p.b <= 70; }

class HelpBitmap : public testing::Test {
 protected:
  void SetUp() override {
    bytes = help_bitmap();
    ASSERT_EQ(bytes.size(), FILE_SIZE) << VENNORK_ASSETS_DIR "/help_bitmap.bmp";
  }
  std::vector<std::uint8_t> bytes;
};

TEST_F(HelpBitmap, StartsWithABitmapFileHeader) {
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(little_endian(bytes, 2, 4), FILE_SIZE) << "file size";
  EXPECT_EQ(little_endian(bytes, 6, 2), 0u) << "reserved";
  EXPECT_EQ(little_endian(bytes, 8, 2), 0u) << "reserved";
  EXPECT_EQ(little_endian(bytes, 10, 4), PIXELS_AT) << "pixel offset";
}

TEST_F(HelpBitmap, HasABitmapInfoHeaderFor400By280BottomUpAt32BitsUncompressed) {
  EXPECT_EQ(little_endian(bytes, 14, 4), 40u) << "header size";
  EXPECT_EQ(static_cast<std::int32_t>(little_endian(bytes, 18, 4)), WIDTH);
  EXPECT_EQ(static_cast<std::int32_t>(little_endian(bytes, 22, 4)), HEIGHT)
      << "positive: bottom-up";
  EXPECT_EQ(little_endian(bytes, 26, 2), 1u) << "planes";
  EXPECT_EQ(little_endian(bytes, 28, 2), 32u) << "bits per pixel";
  EXPECT_EQ(little_endian(bytes, 30, 4), 0u) << "BI_RGB";
  EXPECT_EQ(little_endian(bytes, 34, 4), 0u) << "image size";
  EXPECT_EQ(little_endian(bytes, 38, 4), 3780u) << "pixels per metre across";
  EXPECT_EQ(little_endian(bytes, 42, 4), 3780u) << "pixels per metre down";
  EXPECT_EQ(little_endian(bytes, 46, 4), 0u) << "colours used";
  EXPECT_EQ(little_endian(bytes, 50, 4), 0u) << "colours important";
}

TEST_F(HelpBitmap, EveryPixelsFourthByteIsFF) {
  std::size_t others = 0;
  for (std::size_t at = PIXELS_AT + 3; at < bytes.size(); at += 4) others += bytes[at] != 0xFF;
  EXPECT_EQ(others, 0u);
}

int clearly_red_pixels(const std::vector<std::uint8_t>& bytes, int x0, int y0, int x1, int y1) {
  int red = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) red += clearly_red(pixel(bytes, x, y));
  }
  return red;
}

TEST_F(HelpBitmap, ShowsAPictureWithRedMarks) {
  std::set<std::uint32_t> colours;
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      const Rgb p = pixel(bytes, x, y);
      colours.insert(static_cast<std::uint32_t>(p.r << 16 | p.g << 8 | p.b));
    }
  }
  EXPECT_GT(colours.size(), 1000u) << "a picture, not a flat fill";
  // The screen alone has a few hundred: the map icon's arrow, 关羽's face.
  EXPECT_GT(clearly_red_pixels(bytes, 0, 0, WIDTH, HEIGHT), 1500) << "the red marks";
  // The panel's white strip between the two rows of icons holds 游戏帮助.
  EXPECT_GT(clearly_red_pixels(bytes, 330, 162, 390, 178), 100) << "the help command's label";
}

// The undo command, a 50x50 square at (350,150) of the 500x350 screen, is at
// (280,120) and 40x40 here: its dark background near the top left corner and
// the orange arrow in the middle show through the loop drawn round it.
TEST_F(HelpBitmap, LeavesTheUndoIconClearInsideItsMark) {
  const Rgb background = pixel(bytes, 286, 126);
  EXPECT_LE(background.r + background.g + background.b, 30)
      << background.r << "," << background.g << "," << background.b;
  const Rgb arrow = pixel(bytes, 300, 140);
  EXPECT_GE(arrow.r, 200) << arrow.r << "," << arrow.g << "," << arrow.b;
  EXPECT_TRUE(arrow.g >= 100 && arrow.g <= 190 && arrow.b <= 90)
      << arrow.r << "," << arrow.g << "," << arrow.b;
}

// The screen writes 出口 on the middle of the bottom wall; no mark covers it.
TEST_F(HelpBitmap, LeavesTheExitLabelUnmarked) {
  EXPECT_EQ(clearly_red_pixels(bytes, 80, 240, 160, HEIGHT), 0);
}

}  // namespace
