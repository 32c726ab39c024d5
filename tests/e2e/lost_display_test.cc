// The X server goes away under the game, on each of its screens and with the
// help dialog open: the game ends at once with status 1 and one line on
// stderr saying that the display was lost, and never hangs.
#include <signal.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/e2e/played_game.h"
#include "tests/support/test_names.h"

namespace {

using namespace played_game;

// The game ends within milliseconds; the bound only tells an end from a hang.
constexpr milliseconds PROMPT_EXIT_TIMEOUT{10000};

class LostDisplay : public PlayedGameOn {};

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
