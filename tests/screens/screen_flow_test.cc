// Which screen follows which: every way out of every screen, and the mouse
// queue carried on from one screen to the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/board.h"
#include "screens/pictures.h"
#include "screens/screen_flow.h"
#include "tests/screens/screen_driver.h"
#include "tests/support/board_letters.h"
#include "tests/support/scratch_dir.h"

namespace {

// On the puzzle screen this press leads back to the level choice.
const MouseEvent MAP_PRESS = left_press(375, 250);

// Runs the screens in a scratch directory holding level files 2 and 5, so the puzzle screen has
// something to load.
class ScreenFlow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { load_pictures(); }

  void SetUp() override {
    reset_game_state();
    take_queued_mouse_events();
    // Level 2 has its B in the last interior cell and level 5 in the first, so the board tells
    // which file was read.
    levels_.write_level(2, "EEEEEEEEEEEEEEEEEEEB\nT2");
    levels_.write_level(5, "BEEEEEEEEEEEEEEEEEEE\nT5");
  }

  void TearDown() override { take_queued_mouse_events(); }

  ScratchDir levels_;
  // Must be declared after levels_: it needs the directory to exist when it is built, and it is
  // destroyed first, so the old working directory is back before the scratch one is removed.
  WorkingDirectory in_levels_{levels_.path()};
};

TEST_F(ScreenFlow, EachScreensWaysOut) {
  struct Case {
    const char* what;
    Screen screen;
    int level;  // game_state.CurrentLevel before
    MouseEvent press;
    Screen next;
    int level_after;
  };
  // Leaving the puzzle keeps the level number, while the returns from the other screens leave it
  // at 0.
  const Case cases[] = {
      {"main menu, start", SCREEN_MAIN_MENU, 0, left_press(250, 150), SCREEN_LEVEL_SELECT, 0},
      {"main menu, about", SCREEN_MAIN_MENU, 0, left_press(250, 250), SCREEN_ABOUT, 0},
      {"level choice, level 5", SCREEN_LEVEL_SELECT, 0, left_press(65, 145), SCREEN_GAME, 5},
      {"level choice, return", SCREEN_LEVEL_SELECT, 0, left_press(470, 320), SCREEN_MAIN_MENU, 0},
      {"about page, return", SCREEN_ABOUT, 0, left_press(470, 320), SCREEN_MAIN_MENU, 0},
      {"level 2, map", SCREEN_GAME, 2, MAP_PRESS, SCREEN_LEVEL_SELECT, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_game_state();
    game_state.CurrentLevel = c.level;
    queue_mouse_events({c.press});
    EXPECT_EQ(run_screen(c.screen), c.next);
    EXPECT_EQ(game_state.CurrentLevel, c.level_after);
    EXPECT_TRUE(take_queued_mouse_events().empty());
  }
}

TEST_F(ScreenFlow, PuzzleScreenPlaysTheChosenLevel) {
  // All three events are queued before the first screen runs, so the release and the map press
  // must survive the change of screen.
  queue_mouse_events({left_press(65, 145), left_release(65, 145), MAP_PRESS});
  ASSERT_EQ(run_screen(SCREEN_LEVEL_SELECT), SCREEN_GAME);
  // The choice's release reaches the puzzle screen, where nothing is selected.
  EXPECT_EQ(run_screen(SCREEN_GAME), SCREEN_LEVEL_SELECT);
  EXPECT_EQ(board_interior(), "BEEEEEEEEEEEEEEEEEEE");
  EXPECT_EQ(game_state.CurrentLevel, 5);
  EXPECT_TRUE(take_queued_mouse_events().empty());
}

}  // namespace
