// What the tests of play share: the game on a private desktop of its own,
// and a player who presses, drags and looks at the window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"

namespace played_game {

using namespace x_desktop;
using namespace game_under_test;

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
  // Asks the window to close and waits for the game to end.
  ProgramEnd close_window();

  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  std::unique_ptr<Program> game;
  Window window = 0;
};

}  // namespace played_game
