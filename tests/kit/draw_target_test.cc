#include "platform/kit/internal/draw_target.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/kit/graphics.h"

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
  EXPECT_EQ(second.text_background_mode, OPAQUE);
  EXPECT_EQ(second.font_height, 16);
}

TEST(DrawTarget, ReleasedTargetSendsDrawingBackToTheWindow) {
  auto target = std::make_unique<Picture>(3, 3);
  set_draw_target(target.get());
  target.reset();
  set_text_colour(0x00ABCDEF);
  EXPECT_EQ(window_content().text_colour, 0x00ABCDEFu);
  set_text_colour(0x00FFFFFF);
}

}  // namespace
