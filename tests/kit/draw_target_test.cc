/*
 * Checks what drawing leaves behind: which picture keeps the text settings, and which area of the
 * window a repaint has to show. Settings go to the current draw target, or to the window's content
 * once that target is gone. Changes to the window gather into one rectangle until
 * take_window_change hands it over and starts afresh. The window's content outlives a single test,
 * so the fixture opens and fills it before each test and closes it afterwards, and tests that
 * alter its text settings set them again at the end.
 */
#include "platform/kit/internal/draw_target.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "platform/kit/graphics.h"
#include "tests/support/test_names.h"

namespace {

TEST(DrawTarget, TextSettingsStayWithTheirPicture) {
  Picture first(4, 4);
  Picture second(4, 4);
  set_draw_target(&first);
  set_text_colour(0x00123456);
  set_text_background_mode(TRANSPARENT);
  set_text_style(40, 0, "\xbf\xac\xcc\xe5" /* 楷体 */);
  set_draw_target(&second);
  set_text_colour(0x00654321);
  set_draw_target(nullptr);

  EXPECT_EQ(first.text_colour, 0x00123456u);
  EXPECT_EQ(first.text_background_mode, TRANSPARENT);
  EXPECT_EQ(first.font_height, 40);
  EXPECT_EQ(first.font_face, "\xbf\xac\xcc\xe5");
  EXPECT_EQ(second.text_colour, 0x00654321u);
  // Only the colour was set on the second picture, so its mode and height are still those of a new
  // picture; the first one's did not carry over.
  EXPECT_EQ(second.text_background_mode, OPAQUE);
  EXPECT_EQ(second.font_height, 16);
}

TEST(DrawTarget, ReleasedTargetSendsDrawingBackToTheWindow) {
  auto target = std::make_unique<Picture>(3, 3);
  set_draw_target(target.get());
  // The picture is destroyed while it is still the target, and set_draw_target is not called
  // again, so its release alone must detach it. Otherwise the next setting would be written to
  // freed memory.
  target.reset();
  set_text_colour(0x00ABCDEF);
  EXPECT_EQ(window_content().text_colour, 0x00ABCDEFu);
  set_text_colour(0x00FFFFFF);
}

// What a repaint of the window shows: the part of an 8×6 window, all
// GROUND, that drawing changed since the last repaint took it.
constexpr std::uint32_t GROUND = 0x00102030;
constexpr std::uint32_t INK = 0x00A0B0C0;

class WindowChange : public testing::Test {
 protected:
  void SetUp() override {
    open_window_content(8, 6);
    window_content().pixels.assign(window_content().pixels.size(), GROUND);
    // Opening the window marks all of it as changed. Without this take, every area a test reads
    // would include the full 8×6.
    take_window_change();
  }
  void TearDown() override {
    open_window_content(0, 0);
    take_window_change();
  }
};

// Right and bottom lie one past the last changed column and row, so a whole 5×4 window is 0, 0, 5,
// 4.
void expect_area(const ContentArea& area, int left, int top, int right, int bottom) {
  EXPECT_EQ(area.left, left);
  EXPECT_EQ(area.top, top);
  EXPECT_EQ(area.right, right);
  EXPECT_EQ(area.bottom, bottom);
}

TEST_F(WindowChange, OpeningTheWindowChangesAllOfIt) {
  open_window_content(5, 4);
  expect_area(take_window_change(), 0, 0, 5, 4);
  EXPECT_TRUE(take_window_change().empty());
}

// A copy onto the window: a GROUND picture with INK rows at ink_rows, at (x, y).
struct WindowCopy {
  const char* name;
  int width, height, x, y;
  std::vector<int> ink_rows;
  ContentArea changed;  // empty when the window stays as it was
};

void PrintTo(const WindowCopy& c, std::ostream* out) { *out << c.name; }

class WindowCopyChange : public WindowChange, public testing::WithParamInterface<WindowCopy> {};

TEST_P(WindowCopyChange, NotesTheRowsThatDifferAndShowsEveryPixel) {
  const WindowCopy& c = GetParam();
  Picture copied(c.width, c.height);
  copied.pixels.assign(copied.pixels.size(), GROUND);
  // Ink rows are counted within the copied picture, not the window.
  for (int row : c.ink_rows) {
    std::fill_n(copied.pixels.begin() + static_cast<std::ptrdiff_t>(row) * c.width, c.width, INK);
  }
  draw_picture(c.x, c.y, &copied, SRCCOPY);

  const ContentArea changed = take_window_change();
  if (c.changed.empty()) {
    EXPECT_TRUE(changed.empty());
  } else {
    expect_area(changed, c.changed.left, c.changed.top, c.changed.right, c.changed.bottom);
  }
  // Pixels are compared over the whole window, not just in the noted area, so a changed row that
  // was wrongly passed over shows here too.
  const Picture& window = window_content();
  for (int row = 0; row < window.height; ++row) {
    for (int col = 0; col < window.width; ++col) {
      const int sx = col - c.x;
      const int sy = row - c.y;
      const bool inside = sx >= 0 && sy >= 0 && sx < c.width && sy < c.height;
      ASSERT_EQ(window.pixel(col, row), inside ? copied.pixel(sx, sy) : GROUND)
          << "at " << col << "," << row;
    }
  }
}

// Rows 1 and 4 give one area from 1 to 5, with the unchanged rows between them included. Row 2 of
// the strip placed at (2, 1) is window row 3, columns 2 to 4. At (6, 4) only two columns and two
// rows of the picture fall inside the window, so ink row 3 is cut off and row 0 alone counts.
INSTANTIATE_TEST_SUITE_P(
    Copies, WindowCopyChange,
    testing::Values(WindowCopy{"TheSamePixels", 8, 6, 0, 0, {}, {}},
                    WindowCopy{"TwoRowsApart", 8, 6, 0, 0, {1, 4}, {0, 1, 8, 5}},
                    WindowCopy{"OneRowOfAStrip", 3, 3, 2, 1, {2}, {2, 3, 5, 4}},
                    WindowCopy{"ClippedAtTheCorner", 4, 4, 6, 4, {0, 3}, {6, 4, 8, 5}},
                    WindowCopy{"WhollyOutside", 4, 4, 8, 0, {0, 1, 2, 3}, {}}),
    NamedByParam{});

TEST_F(WindowChange, ChangesGatherUntilTaken) {
  Picture dot(1, 1);
  dot.pixels[0] = INK;
  draw_picture(1, 4, &dot, SRCCOPY);
  draw_picture(6, 2, &dot, SRCCOPY);
  // The dots at (1, 4) and (6, 2) are joined into the smallest rectangle that holds both.
  expect_area(take_window_change(), 1, 2, 7, 5);
  EXPECT_TRUE(take_window_change().empty());
}

TEST_F(WindowChange, TextOnTheWindowNotesItsCell) {
  set_text_style(4, 0, "\xcb\xce\xcc\xe5" /* 宋体 */);
  draw_text(2, 1, "\xd6\xd0" /* 中 */);
  const ContentArea changed = take_window_change();
  EXPECT_EQ(changed.left, 2);
  EXPECT_EQ(changed.top, 1);
  // The glyph's width depends on the font found, so only the height is exact: 4 rows from row 1
  // end at 5.
  EXPECT_GT(changed.right, 2);
  EXPECT_EQ(changed.bottom, 5);
  set_text_style(16, 0, "\xcb\xce\xcc\xe5");
}

}  // namespace
