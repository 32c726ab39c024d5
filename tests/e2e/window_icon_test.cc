// The game's window carries the game's icon, so a task bar shows 曹操's face
// for it: the 64-pixel drawing, transparency and all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "tests/desktop/game_under_test.h"
#include "tests/desktop/png_file.h"
#include "tests/desktop/x_desktop.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;

std::uint32_t alpha(std::uint32_t pixel) { return pixel >> 24; }

TEST(WindowIcon, IsTheGamesIconPixelForPixelWithItsTransparency) {
  const std::optional<Image> icon = png_file::read(ICON_FILE);
  ASSERT_TRUE(icon.has_value()) << ICON_FILE;
  ASSERT_EQ((Size{icon->width, icon->height}), (Size{64, 64}));
  // The drawing's rounded corners are clear and its middle opaque, so an icon
  // that lost its alpha on the way shows here.
  ASSERT_EQ(alpha(icon->pixel(0, 0)), 0u);
  ASSERT_EQ(alpha(icon->pixel(32, 32)), 255u);

  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  std::unique_ptr<Program> game = start(game_executable(), server.display_name());
  std::optional<Window> window = wait_for_window_titled(desktop.get(), TITLE, WINDOW_TIMEOUT);
  ASSERT_TRUE(window.has_value()) << describe(game->wait_for_end(milliseconds{0}));

  std::vector<Image> icons;
  ASSERT_TRUE(eventually(
      [&] {
        icons = net_wm_icons(desktop.get(), *window);
        return !icons.empty();
      },
      WINDOW_TIMEOUT))
      << "the window states no _NET_WM_ICON";
  ASSERT_EQ(icons.size(), 1u);
  ASSERT_EQ((Size{icons[0].width, icons[0].height}), (Size{64, 64}));
  const auto [shown, drawn] =
      std::mismatch(icons[0].pixels.begin(), icons[0].pixels.end(), icon->pixels.begin());
  EXPECT_TRUE(shown == icons[0].pixels.end())
      << "first pixel off at " << (shown - icons[0].pixels.begin()) << ": 0x" << std::hex << *shown
      << " where the icon has 0x" << *drawn;
}

}  // namespace
