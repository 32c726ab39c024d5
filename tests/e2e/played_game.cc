/*
 * Drives the game through its window as a player would and reports what it shows as assertion
 * results. Each step acts with the pointer and then waits for the screen or board that should
 * follow, so the next press never races the drawing of the last. The longer walks are built from
 * the shorter: go_to uses open_level and play_shortest_solution, and these use the clicks, drags
 * and looks. All of them act on the window that start_game finds, so it has to run first.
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
  // Stored before the first look at the menu, because shows reads this member.
  window = *found;
  ASSERT_TRUE(shows(menu_picture()));
}

::testing::AssertionResult PlayedGame::shows(const Image& expected) {
  return window_shows(desktop.get(), window, expected);
}

::testing::AssertionResult PlayedGame::keeps_showing(const Image& expected) {
  ::testing::AssertionResult now = shows(expected);
  // A screen that never came is reported at once, without the settling wait.
  if (!now) return now;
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
  // Works only from the main menu: on another screen this press would land on something else.
  click_at(START_SPOT);
  ::testing::AssertionResult choice = shows(picture("MAPMENU"));
  if (!choice) return choice << " on pressing 开始游戏";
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
    // The board is carried over from step to step, so step 3 is worked out on the board that steps
    // 1 and 2 left.
    move_piece_on(board, selection, {step.dx, step.dy});
    // This is the test's own copy of the state. The game runs as a separate program and learns of
    // the step only through the drag below.
    game_state.Board = board;  // where board_interior reads it
    drag_piece(step.cell.col, step.cell.row, step.dx, step.dy);
    // Each step is seen on the board before the next drag begins.
    ::testing::AssertionResult shown = shows_board(board_interior());
    // Counted from 1 for the reader: a failure at i = 0 of 80 steps reads "after step 1 of 80".
    if (!shown) return shown << " after step " << i + 1 << " of " << steps.size();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayedGame::go_to(Place place) {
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
      // Columns and rows count from 1, so (2, 4) is the upper left cell of the 2×2 block once it
      // stands over the exit. One more drag down takes it out and brings the won picture.
      drag_piece(2, 4, 0, 1);
      return shows(picture("WIN"));
    }
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return ::testing::AssertionFailure() << "no such place";
}

void PlayedGame::expect_level_12_to_play_on_after_reset_and_close_cleanly() {
  ASSERT_TRUE(game->running()) << "the game " << describe(game->wait_for_end(milliseconds{0}));
  // Presses on reset that come while the game's queue is full are lost, as
  // the game means them to be; each is long enough after the last not to be
  // its double-click.
  constexpr milliseconds BETWEEN_PRESSES{1000};
  const Image start = puzzle_screen(12);
  // Each try presses reset once and looks for up to a second, ending early when the start shows. A
  // lost press therefore costs one try, not the test.
  ASSERT_TRUE(eventually(
      [&] {
        click_at(RESET_SPOT);
        return wait_for_image(desktop.get(), window, start, SCREEN_CHANNEL_TOLERANCE,
                              SCREEN_PIXELS_ALLOWED_OFF, BETWEEN_PRESSES)
            .matched;
      },
      SCREEN_TIMEOUT))
      << "the game " << (game->running() ? "no longer answers" : "has ended");
  // The soldier goes from column 1 to column 2 of the bottom row, which turns BEEB into EBEB
  // below.
  drag_piece(1, 5, 1, 0);
  // clang-format off
  EXPECT_TRUE(shows_board("ZCCz"
                          "ZCCz"
                          "MGGH"
                          "MBBH"
                          "EBEB"));
  // clang-format on
  ProgramEnd end = close_window();
  EXPECT_TRUE(exited_with(end, 0)) << "the game " << describe(end);
  EXPECT_TRUE(end.error_output.empty()) << end.error_output;
}

ProgramEnd PlayedGame::close_window() {
  request_close(desktop.get(), window);
  return game->wait_for_end(EXIT_TIMEOUT);
}

}  // namespace played_game
