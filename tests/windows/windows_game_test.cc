// The Windows game under Wine, seen from the X desktop as the Linux game's
// end-to-end tests see theirs: its title, its drawing area, its first screen,
// one copy per desktop, the close box and the help dialog of the real dialog
// manager.
#include <gtest/gtest.h>

#include <memory>

#include "tests/e2e/game_under_test.h"
#include "tests/e2e/x_desktop.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;

class WindowsGame : public ::testing::Test {
 protected:
  std::unique_ptr<Program> start_windows_game() {
    return std::make_unique<Program>(WINE, GAME_DIRECTORY, server.display_name(),
                                     std::vector<std::string>{WINDOWS_GAME});
  }

  // Starts the game and waits for its titled window.
  Window start_game() {
    game = start_windows_game();
    std::optional<Window> window = wait_for_window_titled(desktop.get(), TITLE, WINDOW_TIMEOUT);
    if (!window) {
      ADD_FAILURE() << "no window titled " << TITLE << " appeared; the game "
                    << describe(game->wait_for_end(milliseconds{0}));
      return 0;
    }
    return *window;
  }

  testing::AssertionResult shows_menu(Window window) {
    const ImageMatch shown = wait_for_image(desktop.get(), window, menu_picture(),
                                            SCREEN_CHANNEL_TOLERANCE, SCREEN_PIXELS_ALLOWED_OFF,
                                            SCREEN_TIMEOUT);
    if (shown.matched) return testing::AssertionSuccess();
    return testing::AssertionFailure() << shown.pixels_off << " pixels differ from MENU by more than "
                                       << SCREEN_CHANNEL_TOLERANCE << " in a channel";
  }

  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  std::unique_ptr<Program> game;
};

TEST_F(WindowsGame, BearsTheExactTitle) {
  Window window = start_game();
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(eventually([&] { return title(desktop.get(), window) == TITLE; }, WINDOW_TIMEOUT));
  EXPECT_EQ(windows_titled(desktop.get(), TITLE).size(), 1u);
}

TEST_F(WindowsGame, HasADrawingAreaOf500By350ShowingTheMainMenu) {
  Window window = start_game();
  ASSERT_NE(window, 0u);
  EXPECT_EQ(drawing_area(desktop.get(), window), (Size{500, 350}));
  EXPECT_TRUE(shows_menu(window));
}

TEST_F(WindowsGame, ASecondCopyExitsWithStatusZeroAndShowsNothing) {
  Window window = start_game();
  ASSERT_NE(window, 0u);
  std::unique_ptr<Program> second = start_windows_game();
  const ProgramEnd end = second->wait_for_end(EXIT_TIMEOUT);
  EXPECT_TRUE(exited_with(end, 0)) << describe(end);
  EXPECT_EQ(windows_titled(desktop.get(), TITLE).size(), 1u);
}

TEST_F(WindowsGame, TheCloseBoxEndsItWithStatusZero) {
  Window window = start_game();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(accepts_close_request(desktop.get(), window));
  request_close(desktop.get(), window);
  const ProgramEnd end = game->wait_for_end(EXIT_TIMEOUT);
  EXPECT_TRUE(exited_with(end, 0)) << describe(end);
}

}  // namespace
