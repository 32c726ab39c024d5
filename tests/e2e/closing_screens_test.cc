// Closing the window on each of the game's screens ends the game with status
// 0 and nothing on stderr, where the sanitizer build reports any fault of the
// ending.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/played_game.h"
#include "tests/support/test_names.h"

namespace {

using namespace played_game;

class ClosingOn : public PlayedGameOn {};

TEST_P(ClosingOn, EndsTheGameWithStatusZeroAndNothingOnStderr) {
  ASSERT_TRUE(go_to(GetParam().place));
  ProgramEnd end = close_window();
  EXPECT_TRUE(exited_with(end, 0)) << "the game " << describe(end);
  EXPECT_TRUE(end.error_output.empty()) << end.error_output;
  EXPECT_TRUE(wait_until_no_window_titled(desktop.get(), TITLE, WINDOW_TIMEOUT));
}

INSTANTIATE_TEST_SUITE_P(, ClosingOn,
                         ::testing::Values(PlaceCase{"MainMenu", Place::MAIN_MENU},
                                           PlaceCase{"LevelChoice", Place::LEVEL_CHOICE},
                                           PlaceCase{"About", Place::ABOUT},
                                           PlaceCase{"PuzzleScreen", Place::PUZZLE},
                                           PlaceCase{"WonPicture", Place::WON}),
                         NamedByParam{});

}  // namespace
