// The X server goes away under the game, on each of its screens and with the
// help dialog open: the game ends at once with status 1 and one line on
// stderr saying that the display was lost, and never hangs.
#include <signal.h>

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

#include "tests/e2e/played_game.h"
#include "tests/support/test_names.h"

namespace {

using namespace played_game;

// The game ends within milliseconds; the bound only tells an end from a hang.
constexpr milliseconds PROMPT_EXIT_TIMEOUT{10000};

enum class Place { MAIN_MENU, LEVEL_CHOICE, ABOUT, PUZZLE, HELP_DIALOG, WON };

struct PlaceCase {
  const char* name;
  Place place;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class LostDisplay : public PlayedGame, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  // Goes from the main menu to the place and sees it.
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
      case Place::HELP_DIALOG: {
        ::testing::AssertionResult level = open_level(1);
        if (!level) return level;
        click_at(HELP_SPOT);
        if (wait_for_window_titled(desktop.get(), HELP_TITLE, WINDOW_TIMEOUT))
          return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the help dialog did not open";
      }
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

TEST_P(LostDisplay, EndsTheGameAtOnceWithStatusOneAndOneLine) {
  ASSERT_TRUE(go_to(GetParam().place));
  const std::string display = server.display_name();
  desktop.reset();
  ASSERT_EQ(kill(server.pid(), SIGKILL), 0);
  const ProgramEnd end = game->wait_for_end(PROMPT_EXIT_TIMEOUT);
  EXPECT_TRUE(exited_with(end, 1)) << "the game " << describe(end);
  const std::regex one_line("vennork: lost the connection to the display \"" + display +
                            "\": [^\n]+\n");
  EXPECT_TRUE(std::regex_match(end.error_output, one_line)) << end.error_output;
}

INSTANTIATE_TEST_SUITE_P(, LostDisplay,
                         ::testing::Values(PlaceCase{"MainMenu", Place::MAIN_MENU},
                                           PlaceCase{"LevelChoice", Place::LEVEL_CHOICE},
                                           PlaceCase{"About", Place::ABOUT},
                                           PlaceCase{"Puzzle", Place::PUZZLE},
                                           PlaceCase{"HelpDialog", Place::HELP_DIALOG},
                                           PlaceCase{"Won", Place::WON}),
                         NamedByParam{});

}  // namespace
