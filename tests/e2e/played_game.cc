/*
 * Drives the game as a player would and judges each action by the window's pixels. Starting sets
 * the process and the window that the later clicks, drags and looks all use, so it has to succeed
 * first. The checks hand back assertion results instead of failing on the spot, so a longer route
 * can stop at its first failed step and add where that was. Playing a solution runs each move
 * through the game's own rules as well, which gives the board to look for.
 */
#include "tests/e2e/played_game.h"

#include <thread>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/level_file.h"
#include "puzzle/moves.h"
#include "tests/e2e/shown_images.h"
#include "tests/support/board_letters.h"
#include "tools/levelcheck/solver.h"

namespace played_game {

void PlayedGame::start_game() {
  game = start(game_executable(), server.display_name());
  // Searched in the whole tree, so that a window manager's frame hides nothing.
  std::optional<Window> found = wait_for_client_titled(desktop.get(), TITLE, WINDOW_TIMEOUT);
  ASSERT_TRUE(found.has_value()) << "no game window: the game "
                                 << describe(game->wait_for_end(milliseconds{0}));
  window = *found;
  ASSERT_TRUE(shows(menu_picture()));
}

::testing::AssertionResult PlayedGame::shows(const Image& expected) {
  return window_shows(desktop.get(), window, expected);
}

::testing::AssertionResult PlayedGame::keeps_showing(const Image& expected) {
  ::testing::AssertionResult now = shows(expected);
  if (!now) return now;
  // A change still on its way when the first look matched would otherwise go unseen, so a second
  // look follows the pause.
  std::this_thread::sleep_for(SETTLE);
  return shows(expected);
}

::testing::AssertionResult PlayedGame::shows_board(const std::string& cells) {
  BoardMatch match = wait_for_board(desktop.get(), window, cells, SCREEN_TIMEOUT);
  if (match.matched) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the board shows " << match.last_board << ", not " << cells;
}

::testing::AssertionResult PlayedGame::keeps_showing_board(const std::string& cells) {
  ::testing::AssertionResult now = shows_board(cells);
  if (!now) return now;
  std::this_thread::sleep_for(SETTLE);
  return shows_board(cells);
}

::testing::AssertionResult PlayedGame::open_level(int level) {
  click_at(START_SPOT);
  ::testing::AssertionResult choice = shows(picture("MAPMENU"));
  if (!choice) return choice << " on pressing 开始游戏";
  // Clicked only once the map has been seen, or the press could land on the main menu.
  click_at(level_spot(level));
  ::testing::AssertionResult start = shows(puzzle_screen(level));
  if (!start) return start << " on choosing level " << level;
  return start;
}

::testing::AssertionResult PlayedGame::play_shortest_solution(int level) {
  Board board = board_from_cells(level_cells(level));
  const std::vector<SolutionStep> steps = solution_steps(board);
  if (steps.empty())
    return ::testing::AssertionFailure() << "level " << level << " has no solution";
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const SolutionStep& step = steps[i];
    // The board expected after the step, by the game's own rules.
    int selection = step.selection;
    // The expected board moves before the drag is made: for the first step it is already one cell
    // past the start, so a drag that moves nothing cannot pass.
    move_piece_on(board, selection, {step.dx, step.dy});
    game_state.Board = board;  // where board_interior reads it
    drag_piece(step.cell.col, step.cell.row, step.dx, step.dy);
    // Each step is seen on the board before the next drag begins.
    ::testing::AssertionResult shown = shows_board(board_interior());
    if (!shown) return shown << " after step " << i + 1 << " of " << steps.size();
  }
  return ::testing::AssertionSuccess();
}

ProgramEnd PlayedGame::close_window() {
  request_close(desktop.get(), window);
  return game->wait_for_end(EXIT_TIMEOUT);
}

}  // namespace played_game
