// GBK text drawn on Pictures by the back end's fonts: glyphs without
// anti-aliasing in the text colour, the cell of the height asked for, the
// background mode, widths, and clipping at the target's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/kit/graphics.h"
#include "platform/kit/internal/kit_lock.h"
#include "tests/support/test_names.h"

namespace {

const char SONG[] = "\xcb\xce\xcc\xe5";        // 宋体
const char KAI[] = "\xbf\xac\xcc\xe5";         // 楷体
const char EXIT_LABEL[] = "\xb3\xf6\xbf\xda";  // 出口

constexpr std::uint32_t GROUND = 0x00123456;
constexpr std::uint32_t RED_COLOUR = 0x000000FF;  // 0x00BBGGRR
constexpr std::uint32_t RED_PIXEL = 0x00FF0000;   // 0x00RRGGBB
constexpr std::uint32_t GREEN_COLOUR = 0x0000C000;
constexpr std::uint32_t GREEN_PIXEL = 0x0000C000;

struct Box {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;  // exclusive
  int bottom = -1;
  int count = 0;
};

// Where the pixels of the given value lie.
Box pixels_of(const Picture& picture, std::uint32_t value) {
  Box box;
  for (int row = 0; row < picture.height; ++row) {
    for (int col = 0; col < picture.width; ++col) {
      if (picture.pixel(col, row) != value) continue;
      box.left = std::min(box.left, col);
      box.top = std::min(box.top, row);
      box.right = std::max(box.right, col + 1);
      box.bottom = std::max(box.bottom, row + 1);
      ++box.count;
    }
  }
  return box;
}

// Text drawn into a picture of GROUND, which the test owns as the draw target.
class Text : public testing::Test {
 protected:
  void SetUp() override {
    canvas.pixels.assign(canvas.pixels.size(), GROUND);
    set_draw_target(&canvas);
    set_text_colour(RED_COLOUR);
  }
  void TearDown() override { set_draw_target(nullptr); }

  Picture canvas{400, 150};
};

TEST_F(Text, TransparentBackgroundColoursOnlyTheGlyphs) {
  set_text_background_mode(TRANSPARENT);
  set_text_style(50, 0, SONG);
  const int width = text_width(EXIT_LABEL);
  draw_text(100, 40, EXIT_LABEL);

  const Box glyphs = pixels_of(canvas, RED_PIXEL);
  EXPECT_EQ(glyphs.count + pixels_of(canvas, GROUND).count, canvas.width * canvas.height)
      << "only glyph pixels change, and without anti-aliasing";
  EXPECT_GT(glyphs.count, 200);
  EXPECT_GE(glyphs.left, 100);
  EXPECT_LE(glyphs.right, 100 + width);
  EXPECT_GE(glyphs.top, 40);
  EXPECT_LE(glyphs.bottom, 40 + 50);
}

TEST_F(Text, OpaqueBackgroundFillsTheTextsCellBoxFirst) {
  set_text_background_mode(OPAQUE);
  canvas.text_background = GREEN_COLOUR;
  set_text_style(40, 0, SONG);
  const int width = text_width(EXIT_LABEL);
  draw_text(100, 40, EXIT_LABEL);

  const Box background = pixels_of(canvas, GREEN_PIXEL);
  const Box glyphs = pixels_of(canvas, RED_PIXEL);
  EXPECT_EQ(background.left, 100);
  EXPECT_EQ(background.top, 40);
  EXPECT_EQ(background.right, 100 + width);
  EXPECT_EQ(background.bottom, 40 + 40);
  EXPECT_EQ(background.count + glyphs.count, width * 40)
      << "the box holds background and glyphs only";
  EXPECT_EQ(pixels_of(canvas, GROUND).count, canvas.width * canvas.height - width * 40);
}

TEST_F(Text, ColourIsTakenAsBbggrr) {
  set_text_background_mode(TRANSPARENT);
  set_text_colour(0x00332211);
  set_text_style(40, 0, SONG);
  draw_text(10, 10, EXIT_LABEL);
  EXPECT_GT(pixels_of(canvas, 0x00112233).count, 100);
}

struct Style {
  const char* name;
  const char* face;
  int height;
};

void PrintTo(const Style& s, std::ostream* out) { *out << s.name; }

class TextHeight : public Text, public testing::WithParamInterface<Style> {};

// The glyphs stay inside the character cell of the height asked for, and fill
// most of it: a face too small would fail the second half.
TEST_P(TextHeight, GlyphsFillTheCellOfTheGivenHeight) {
  const Style& s = GetParam();
  set_text_background_mode(TRANSPARENT);
  set_text_style(s.height, 0, s.face);
  draw_text(20, 30,
            "\xb5\xda"
            "12"
            "\xb9\xd8"
            "Vennork" /* 第12关Vennork */);

  const Box glyphs = pixels_of(canvas, RED_PIXEL);
  ASSERT_GT(glyphs.count, 0);
  EXPECT_GE(glyphs.top, 30);
  EXPECT_LE(glyphs.bottom, 30 + s.height);
  EXPECT_GE(glyphs.bottom - glyphs.top, s.height * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextHeight,
                         testing::Values(Style{"Song50", SONG, 50}, Style{"Song40", SONG, 40},
                                         Style{"Kai50", KAI, 50}, Style{"Kai40", KAI, 40},
                                         Style{"Song16", SONG, 16}, Style{"Kai100", KAI, 100}),
                         NamedByParam{});

class TextDescenders : public Text, public testing::WithParamInterface<Style> {};

// A face too large for its cell would have its descenders cut off at the
// cell's last row. (At small heights hinting may put them on that row.)
TEST_P(TextDescenders, EndAboveTheCellsLastRow) {
  const Style& s = GetParam();
  set_text_background_mode(TRANSPARENT);
  set_text_style(s.height, 0, s.face);
  draw_text(20, 30, "gjpqy");
  const Box glyphs = pixels_of(canvas, RED_PIXEL);
  ASSERT_GT(glyphs.count, 0);
  EXPECT_LT(glyphs.bottom, 30 + s.height - 1);
  EXPECT_GT(glyphs.bottom, 30 + s.height * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextDescenders,
                         testing::Values(Style{"Song50", SONG, 50}, Style{"Song40", SONG, 40},
                                         Style{"Kai50", KAI, 50}, Style{"Kai40", KAI, 40}),
                         NamedByParam{});

TEST_F(Text, WidthGrowsWithTheText) {
  set_text_style(50, 0, KAI);
  const int short_width = text_width("Ven");
  const int name_width = text_width("Vennork");
  const int twice_width = text_width("VennorkVennork");
  EXPECT_EQ(text_width(""), 0);
  EXPECT_LT(short_width, name_width);
  EXPECT_LT(name_width, twice_width);
  EXPECT_NEAR(twice_width, 2 * name_width, 4);
  // Seven Latin letters in a face 50 pixels high.
  EXPECT_GT(name_width, 100);
  EXPECT_LT(name_width, 250);
  set_text_style(40, 0, KAI);
  EXPECT_LT(text_width("Vennork"), name_width);
}

TEST_F(Text, WidthIsThatOfTheTargetsOwnFont) {
  set_text_style(50, 0, KAI);
  const int on_canvas = text_width("Vennork");
  Picture other(10, 10);
  set_draw_target(&other);
  set_text_style(20, 0, KAI);
  EXPECT_LT(text_width("Vennork"), on_canvas);
  set_draw_target(&canvas);
  EXPECT_EQ(text_width("Vennork"), on_canvas);
}

// Text cut by any edge of the target shows exactly the part that falls inside.
TEST_F(Text, ClippedTextMatchesTheSameTextDrawnWhole) {
  set_text_background_mode(OPAQUE);
  canvas.text_background = GREEN_COLOUR;
  set_text_style(50, 0, SONG);
  draw_text(60, 50, EXIT_LABEL);

  for (const auto& [x, y] : {std::pair{-25, -20}, std::pair{40, 10}, std::pair{-10, 15}}) {
    Picture window(60, 40);
    window.pixels.assign(window.pixels.size(), GROUND);
    set_draw_target(&window);
    set_text_colour(RED_COLOUR);
    set_text_background_mode(OPAQUE);
    window.text_background = GREEN_COLOUR;
    set_text_style(50, 0, SONG);
    draw_text(x, y, EXIT_LABEL);
    for (int row = 0; row < window.height; ++row) {
      for (int col = 0; col < window.width; ++col) {
        const int whole_col = col - x + 60;
        const int whole_row = row - y + 50;
        ASSERT_EQ(window.pixel(col, row), canvas.pixel(whole_col, whole_row))
            << "drawn at " << x << "," << y << ", pixel " << col << "," << row;
      }
    }
  }
}

TEST_F(Text, EmptyTextDrawsNothing) {
  set_text_background_mode(OPAQUE);
  draw_text(10, 10, "");
  EXPECT_EQ(pixels_of(canvas, GROUND).count, canvas.width * canvas.height);
}

// Each face in each background mode, glyphs alone in their cell.
const char START_LABEL[] = "\xbf\xaa\xca\xbc\xd3\xce\xcf\xb7";  // 开始游戏

struct TextCase {
  const char* name;
  const char* face;
  int mode;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class TextOnPicture : public testing::TestWithParam<TextCase> {
 protected:
  void TearDown() override { set_draw_target(nullptr); }
};

// Glyphs in the text colour and nothing between: no anti-aliasing; an opaque
// background fills exactly the text's width and the cell's height.
TEST_P(TextOnPicture, DrawsSolidGlyphsInTheTextColour) {
  constexpr std::uint32_t GROUND = 0x102030;
  constexpr std::uint32_t GLYPH = 0xFFEE00;       // 0x00RRGGBB
  constexpr std::uint32_t BACKGROUND = 0x0000C0;  // 0x00RRGGBB
  Picture picture(200, 60);
  std::fill(picture.pixels.begin(), picture.pixels.end(), GROUND);
  set_draw_target(&picture);
  set_text_style(24, 0, GetParam().face);
  set_text_colour(0x0000EEFF);  // 0x00BBGGRR
  picture.text_background = 0x00C00000;
  set_text_background_mode(GetParam().mode);
  const int width = text_width(START_LABEL);
  EXPECT_GT(width, 4 * 12);
  draw_text(10, 20, START_LABEL);

  long glyph_pixels = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool in_cell = x >= 10 && x < 10 + width && y >= 20 && y < 20 + 24;
      const std::uint32_t p = picture.pixel(x, y);
      if (p == GLYPH) {
        ++glyph_pixels;
        EXPECT_TRUE(in_cell) << "glyph pixel outside the cell at " << x << "," << y;
      } else if (in_cell) {
        EXPECT_EQ(p, GetParam().mode == OPAQUE ? BACKGROUND : GROUND) << "at " << x << "," << y;
      } else {
        EXPECT_EQ(p, GROUND) << "at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(glyph_pixels, 100);
}

INSTANTIATE_TEST_SUITE_P(Faces, TextOnPicture,
                         testing::Values(TextCase{"SongTransparent", SONG, TRANSPARENT},
                                         TextCase{"SongOpaque", SONG, OPAQUE},
                                         TextCase{"KaiTransparent", KAI, TRANSPARENT},
                                         // No such face: 宋体 stands in.
                                         TextCase{"MissingFaceOpaque", "NoSuchFace", OPAQUE}),
                         NamedByParam{});

TEST(TextOnPictureEdges, IsClippedAtEveryEdge) {
  Picture picture(20, 10);
  set_draw_target(&picture);
  set_text_style(24, 0, SONG);
  set_text_colour(0x00FFFFFF);
  for (const auto& [x, y] : {std::pair{-15, -12}, std::pair{12, 5}, std::pair{-500, 0}}) {
    draw_text(x, y, START_LABEL);
  }
  EXPECT_EQ(picture.pixels.size(), 200u);
  EXPECT_EQ(text_width(""), 0);
  set_draw_target(nullptr);
}


// Texts readied in the background while the game draws: drawing goes on
// unhindered and unchanged, even while so many are readied that the
// renderings it uses are let go and made again.
TEST_F(Text, TextsReadiedInTheBackgroundLeaveDrawingAsItIs) {
  set_text_style(37, 0, KAI);
  draw_text(10, 10, EXIT_LABEL);
  const std::vector<std::uint32_t> drawn_alone = canvas.pixels;
  for (int round = 0; round < 20; ++round) {
    for (int height = 20; height < 24; ++height) {
      prepare_text(height, SONG, std::to_string(round * 100 + height).c_str());
    }
    canvas.pixels.assign(canvas.pixels.size(), GROUND);
    set_text_style(37, 0, KAI);
    draw_text(10, 10, EXIT_LABEL);
    ASSERT_EQ(canvas.pixels, drawn_alone) << "round " << round;
  }
}

// Readying holds no lock the drawing of pictures takes: it returns while
// another thread draws, and the text is then drawn in the font it readied.
TEST_F(Text, ReadyingNeverWaitsForDrawing) {
  std::mutex started_lock;
  std::condition_variable started;
  bool drawing = false;
  std::atomic<bool> readied = false;
  std::thread painter([&] {
    Picture target(50, 50);
    std::lock_guard kit(kit_lock());  // as a drawing in progress holds it
    {
      std::lock_guard lock(started_lock);
      drawing = true;
    }
    started.notify_one();
    while (!readied) std::this_thread::yield();
  });
  {
    std::unique_lock lock(started_lock);
    started.wait(lock, [&] { return drawing; });
  }
  prepare_text(29, KAI, EXIT_LABEL);
  readied = true;
  painter.join();
  set_text_style(29, 0, KAI);
  EXPECT_GT(text_width(EXIT_LABEL), 0);
}

}  // namespace
