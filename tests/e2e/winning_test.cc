// A level played to its end with the real pointer, along a shortest solution
// the level solver finds: the winning drag shows the won picture, and the
// next press leads to the level choice.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/e2e/played_game.h"

namespace {

using namespace played_game;

using Winning = PlayedGame;

TEST_F(Winning, TheFirstLevelPlayedToItsEndShowsTheWonPictureUntilAPress) {
  ASSERT_TRUE(open_level(1));
  ASSERT_TRUE(play_shortest_solution(1));
  // The 2×2 block stands over the exit: one more step down wins.
  drag_piece(2, 4, 0, 1);
  ASSERT_TRUE(keeps_showing(picture("WIN")));
  click_at(cell_spot(2, 4));
  EXPECT_TRUE(shows(picture("MAPMENU")));
  // The level starts afresh when chosen again.
  click_at(level_spot(1));
  EXPECT_TRUE(shows(puzzle_screen(1)));
}

TEST_F(Winning, AShortDragOfTheBlockOverTheExitDoesNotWin) {
  ASSERT_TRUE(open_level(1));
  ASSERT_TRUE(play_shortest_solution(1));
  std::optional<Image> over_the_exit = capture(desktop.get(), window);
  ASSERT_TRUE(over_the_exit.has_value());
  const std::string before = board_shown(*over_the_exit);
  // A drag too short to count leaves it standing there.
  const Spot block = cell_spot(2, 4);
  drag(desktop.get(), window, block, {block.x, block.y + 30});
  EXPECT_TRUE(keeps_showing_board(before));
  drag_piece(2, 4, 0, 1);
  EXPECT_TRUE(shows(picture("WIN")));
}

}  // namespace
