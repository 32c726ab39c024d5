// What the tests of play share: the game on a private desktop of its own,
// and a player who presses, drags and looks at the window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"

namespace played_game {

using namespace x_desktop;
using namespace game_under_test;

// The places of the game a player reaches from the main menu.
enum class Place { MAIN_MENU, LEVEL_CHOICE, ABOUT, PUZZLE, HELP_DIALOG, WON };

struct PlaceCase {
  const char* name;
  Place place;
};

inline void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class PlayedGame : public ::testing::Test {
 protected:
  // Starts the game and waits for its window and the main menu.
  void SetUp() override { start_game(); }
  void start_game();

  // Shows that screen, within the tolerance of the display.
  ::testing::AssertionResult shows(const Image& expected);
  // Shows it now and still after SETTLE.
  ::testing::AssertionResult keeps_showing(const Image& expected);
  // Shows the board of those letters, as board_shown reads them.
  ::testing::AssertionResult shows_board(const std::string& cells);
  // Shows it now and still after SETTLE.
  ::testing::AssertionResult keeps_showing_board(const std::string& cells);

  void click_at(Spot spot) { click(desktop.get(), window, spot.x, spot.y); }
  void drag_piece(int col, int row, int dx, int dy) {
    game_under_test::drag_piece(desktop.get(), window, col, row, dx, dy);
  }
  // From the main menu through the level choice to level n's start.
  ::testing::AssertionResult open_level(int level);
  // Plays one shortest solution of the level from its start, a drag for
  // each one-cell step, each step seen on the board; the 2×2 block then
  // stands over the exit.
  ::testing::AssertionResult play_shortest_solution(int level);

  // From the main menu to the place, by way of level 1 for the puzzle
  // screen, the help dialog and the won picture, and sees it there.
  ::testing::AssertionResult go_to(Place place);

  // Whatever input came before on level 12, and however much of it the game
  // has still to read: reset brings back the level's start, pressed again
  // until it shows; the next drag moves the soldier at (1, 5) into the free
  // cell beside it; closing the window ends the game with status 0 and
  // nothing on stderr.
  void expect_level_12_to_play_on_after_reset_and_close_cleanly();
  // Asks the window to close and waits for the game to end.
  ProgramEnd close_window();

  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  std::unique_ptr<Program> game;
  Window window = 0;
};

// A played game for each place, as a parameter.
class PlayedGameOn : public PlayedGame, public ::testing::WithParamInterface<PlaceCase> {};

}  // namespace played_game
