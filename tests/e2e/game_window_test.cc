// The game's window as the desktop sees it: its title, its size and the
// first screen it shows.
#include <gtest/gtest.h>

#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"
#include "tests/e2e/shown_images.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;

class GameWindow : public ::testing::Test {
 protected:
  // Starts the game and waits for its titled window.
  Window start_game() {
    game = start(game_executable(), server.display_name());
    std::optional<Window> window = wait_for_window_titled(desktop.get(), TITLE, WINDOW_TIMEOUT);
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and 0, which is no X window, tells the caller to stop. Each test therefore checks
    // for 0 before using the window.
    if (!window) {
      ADD_FAILURE() << "no window titled " << TITLE << " appeared; the game "
                    << describe(game->wait_for_end(milliseconds{0}));
      return 0;
    }
    return *window;
  }

  // The order of these members matters: the connection is made from the server's display name, and
  // destruction runs backwards, so the game goes first, then the connection, then the server.
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  std::unique_ptr<Program> game;
};

TEST_F(GameWindow, BearsTheExactTitleInBothTitleProperties) {
  Window window = start_game();
  ASSERT_NE(window, 0u);
  // The two properties are set one after the other.
  EXPECT_TRUE(
      eventually([&] { return net_wm_name(desktop.get(), window) == TITLE; }, WINDOW_TIMEOUT))
      << "_NET_WM_NAME is " << net_wm_name(desktop.get(), window).value_or("missing");
  EXPECT_TRUE(eventually([&] { return wm_name(desktop.get(), window) == TITLE; }, WINDOW_TIMEOUT))
      << "WM_NAME is " << wm_name(desktop.get(), window).value_or("missing");
  // Exactly one: a second window with this title would fail here, though the wait above would not
  // notice it.
  EXPECT_EQ(windows_titled(desktop.get(), TITLE).size(), 1u);
}

TEST_F(GameWindow, HasAFixedDrawingAreaOf500By350) {
  Window window = start_game();
  ASSERT_NE(window, 0u);
  EXPECT_EQ(drawing_area(desktop.get(), window), (Size{500, 350}));
  std::optional<SizeLimits> limits = size_limits(desktop.get(), window);
  ASSERT_TRUE(limits.has_value()) << "the window does not forbid resizing";
  // Equal smallest and largest sizes leave a window manager no room to resize.
  EXPECT_EQ(limits->smallest, (Size{500, 350}));
  EXPECT_EQ(limits->largest, (Size{500, 350}));
}

TEST_F(GameWindow, HasACloseBox) {
  Window window = start_game();
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(accepts_close_request(desktop.get(), window));
}

TEST_F(GameWindow, FirstScreenShowsTheMenuPicture) {
  Image menu = menu_picture();
  // Checks the expected picture itself first, so that a bad decode is not blamed on the window.
  ASSERT_EQ(menu.width, 500);
  ASSERT_EQ(menu.height, 350);
  Window window = start_game();
  ASSERT_NE(window, 0u);

  EXPECT_TRUE(window_shows(desktop.get(), window, menu)) << "MENU";
}

TEST_F(GameWindow, ShowsTheMenuAgainOnceAnotherWindowNoLongerCoversIt) {
  Image menu = menu_picture();
  Window window = start_game();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(window_shows(desktop.get(), window, menu));
  // Taken while the game's window is in view, so that the cover can be given exactly the same
  // rectangle.
  std::optional<Rect> place = placement(desktop.get(), window);
  ASSERT_TRUE(place.has_value());

  auto cover = std::make_unique<ForeignWindow>(
      server.display_name(), "Cover", TitleStyle::NET_WM_NAME_AND_WM_NAME, *place, 0x00FF00FF);
  // One magenta value for each pixel of the rectangle: 500 by 350 makes 175,000.
  Image covered{place->width, place->height,
                std::vector<std::uint32_t>(static_cast<std::size_t>(place->width) * place->height,
                                           0x00FF00FF)};
  // Compared with zeros for both allowances, as a plain colour has to match exactly. Without this
  // step the last check could pass on a menu that was never hidden.
  ASSERT_TRUE(screen_shows(desktop.get(), *place, covered, 0, 0))
      << "the cover does not hide the game's window";
  // Destroys the covering window, which exposes the game's window again.
  cover.reset();

  EXPECT_TRUE(screen_shows(desktop.get(), *place, menu)) << "MENU once uncovered";
}

}  // namespace
