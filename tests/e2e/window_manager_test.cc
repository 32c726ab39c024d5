// The game on a desktop with a window manager, as a player has it: the
// window framed, the focus given to the window clicked. The click that
// brings the game's window to the front is a press like any other, and a
// drag released outside the window still moves nothing.
#include <gtest/gtest.h>

#include <optional>

#include "tests/e2e/played_game.h"

namespace {

using namespace played_game;

// clang-format off
const std::string FIRST_LEVEL =
    "BGGB"
    "ZCCz"
    "ZCCz"
    "MBBH"
    "MEEH";
// clang-format on

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class UnderWindowManager : public PlayedGame {
 protected:
  // The window manager takes charge of the screen before the game starts.
  void SetUp() override {
    manager.emplace(server.display_name());
    PlayedGame::SetUp();
  }

  std::optional<WindowManager> manager;
};

TEST_F(UnderWindowManager, TheClickThatFocusesTheGameWindowReachesTheGame) {
  // Another program's window, opened last, holds the focus.
  ForeignWindow other(server.display_name(), "另一个程序");
  ASSERT_TRUE(
      eventually([&] { return focused_window(desktop.get()) == other.id(); }, WINDOW_TIMEOUT))
      << "the focus is on window " << focused_window(desktop.get());
  std::optional<Rect> other_place = placement(desktop.get(), other.id());
  std::optional<Rect> game_place = placement(desktop.get(), window);
  ASSERT_TRUE(other_place && game_place);
  ASSERT_FALSE(overlap(*other_place, *game_place)) << "the other window covers the game's";

  click_at(START_SPOT);
  EXPECT_TRUE(shows(picture("MAPMENU")));
}

TEST_F(UnderWindowManager, ADragReleasedOutsideTheWindowMovesNothing) {
  ASSERT_TRUE(open_level(1));
  ASSERT_TRUE(shows_board(FIRST_LEVEL));
  const Spot soldier = cell_spot(2, 4);
  press_button(desktop.get(), window, soldier.x, soldier.y);
  for (int y : {260, 300, 340, 349, 360}) move_pointer(desktop.get(), window, soldier.x, y);
  release_button(desktop.get(), window, soldier.x, 420);
  EXPECT_TRUE(keeps_showing_board(FIRST_LEVEL));
  drag_piece(2, 4, 0, 1);
  // clang-format off
  EXPECT_TRUE(shows_board("BGGB"
                          "ZCCz"
                          "ZCCz"
                          "MEBH"
                          "MBEH"));
  // clang-format on
}

}  // namespace
