// Closing the window on each of the game's screens ends the game with status
// 0 and nothing on stderr, where the sanitizer build reports any fault of the
// ending.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/played_game.h"
#include "tests/support/test_names.h"

namespace {

using namespace played_game;

enum class Place { MAIN_MENU, LEVEL_CHOICE, ABOUT, PUZZLE, WON };

struct PlaceCase {
  const char* name;
  Place place;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class ClosingOn : public PlayedGame, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  // Goes from the main menu to the place and sees its screen.
  ::testing::AssertionResult go_to(Place place) {
    switch (place) {
      case Place::MAIN_MENU:
        return shows(menu_picture());
      case Place::LEVEL_CHOICE:
        click_at(START_SPOT);
        return shows(picture("MAPMENU"));
      case Place::ABOUT:
        click_at(ABOUT_SPOT);
        return shows(picture("ABTGAME"));
      case Place::PUZZLE:
        return open_level(1);
      case Place::WON: {
        ::testing::AssertionResult played = open_level(1);
        if (played) played = play_shortest_solution(1);
        if (!played) return played;
        drag_piece(2, 4, 0, 1);
        return shows(picture("WIN"));
      }
    }
    return ::testing::AssertionFailure() << "no such place";
  }
};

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
