// A flood of pointer input over the puzzle screen: the game's queue keeps 63
// events and drops the rest, and the game neither crashes nor hangs; it
// plays on as before and closes cleanly.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/e2e/played_game.h"
#include "tests/support/test_seed.h"

namespace {

using namespace played_game;

// 横刀立马, 116 moves from its win: no flood of random drags comes near it.
constexpr int LEVEL = 12;

using InputFlood = PlayedGame;

TEST_F(InputFlood, TenThousandMovesAndPressesLeaveTheGamePlaying) {
  ASSERT_TRUE(open_level(LEVEL));
  const unsigned seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Presses on the board only, so that none leaves the level or opens help;
  // the pointer moves and lets go anywhere in the window.
  std::uniform_int_distribution<int> board_x(50, 249), board_y(50, 299);
  std::uniform_int_distribution<int> window_x(0, 499), window_y(0, 349);
  constexpr int EVENTS = 10000;
  for (int i = 0; i < EVENTS; ++i) {
    switch (i % 4) {
      case 0:
        press_button(desktop.get(), window, board_x(random), board_y(random));
        break;
      case 2:
        release_button(desktop.get(), window, window_x(random), window_y(random));
        break;
      default:
        move_pointer(desktop.get(), window, window_x(random), window_y(random));
        break;
    }
  }
  ASSERT_TRUE(game->running()) << "the game " << describe(game->wait_for_end(milliseconds{0}));

  expect_level_12_to_play_on_after_reset_and_close_cleanly();
}

}  // namespace
