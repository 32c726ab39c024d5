// The game as its end-to-end tests and the whole-game benchmark see it from
// the desktop: its title, its first screen, where it is built and how it is
// started.
#pragma once

#include <memory>
#include <string>

#include "tests/desktop/x_desktop.h"

namespace game_under_test {

using x_desktop::milliseconds;

// The window title as a desktop shows it, in UTF-8.
inline const std::string TITLE = "Vennork——Tasmir编写";

// The game copies its decoded pictures unchanged onto a 24-bit window, so a
// screen shown differs from its picture only through the display: allow a
// little in each channel and a few stray pixels, no more.
constexpr int SCREEN_CHANNEL_TOLERANCE = 8;
constexpr long SCREEN_PIXELS_ALLOWED_OFF = 10;

// Bounds on every wait, generous for a loaded machine and the sanitizer build.
constexpr milliseconds WINDOW_TIMEOUT{20000};
constexpr milliseconds SCREEN_TIMEOUT{20000};
constexpr milliseconds EXIT_TIMEOUT{20000};
// Long enough for a change that was going to show (a screen, a dialog closing)
// to have shown.
constexpr milliseconds SETTLE{1500};

// The first screen's picture, decoded from the game's own resources the way
// the game decodes it.
x_desktop::Image menu_picture();
// Any of the game's pictures by name, decoded the same way.
x_desktop::Image picture(const char* name);
// The puzzle screen of a shipped level at its start, composed by the game's
// own drawing code.
x_desktop::Image puzzle_screen(int level);

// Waits until the window shows the expected screen, within the tolerance
// above; false when it has not by SCREEN_TIMEOUT.
bool shows_screen(Display* display, x_desktop::Window window, const x_desktop::Image& expected);

// The help dialog's caption as a desktop shows it, and its picture (bitmap
// resource 102) as the dialog shows it.
inline const std::string HELP_TITLE = "Vennork游戏帮助";
x_desktop::Image help_picture();

// The 20 cell letters of a shipped level's file, as it starts.
std::string level_cells(int level);

// The board as the puzzle screen shows it, read cell by cell from a capture
// of the window: 20 letters, row 1 to 5 and in each row column 1 to 4, as a
// level file writes them (E free, B soldier, C G Z z M H the named pieces).
// A cell that shows none of the pictures, or the wrong part of a block, reads
// as '?'.
std::string board_shown(const x_desktop::Image& screen);

// Polls the window until it shows the board of those letters. Returns the
// last board read either way.
struct BoardMatch {
  bool matched = false;
  std::string last_board;
};
BoardMatch wait_for_board(Display* display, x_desktop::Window window, const std::string& cells,
                          milliseconds timeout);

// A place in the window, in its pixels.
struct Spot {
  int x = 0;
  int y = 0;
};

// The middles of the buttons a player presses: the main menu's two, the
// return button of the level choice and the about page, level n's button,
// and the puzzle screen's panel.
constexpr Spot START_SPOT{250, 150};
constexpr Spot ABOUT_SPOT{250, 250};
constexpr Spot RETURN_SPOT{470, 320};
constexpr Spot level_spot(int level) {
  return {65 + 125 * ((level - 1) % 4), 75 + 70 * ((level - 1) / 4)};
}
constexpr Spot MAP_SPOT{375, 250};
constexpr Spot RESET_SPOT{450, 250};
constexpr Spot UNDO_SPOT{375, 175};
constexpr Spot HELP_SPOT{450, 175};

// The middle of board cell (col, row), interior columns 1–4 and rows 1–5.
constexpr Spot cell_spot(int col, int row) { return {50 * col + 25, 50 * row + 25}; }

// How far a drag goes to move a piece one cell: beyond the 30 pixels the
// game asks for, within the cell the piece goes to.
constexpr int DRAG_LENGTH = 40;

// A player's drag: a press at from, the pointer through the middle of the
// way, a release at to.
void drag(Display* display, x_desktop::Window window, Spot from, Spot to);
// A drag of the piece on cell (col, row) by (dx, dy), DRAG_LENGTH long.
void drag_piece(Display* display, x_desktop::Window window, int col, int row, int dx, int dy);

// The game executable, and the test build of it that draws the puzzle screen
// without pause.
std::string game_executable();
std::string drawing_game_executable();

// Starts one of them on the display with the repository top, which holds the
// level files, as its working directory.
std::unique_ptr<x_desktop::Program> start(const std::string& executable,
                                          const std::string& display_name,
                                          const x_desktop::Surroundings& surroundings = {});

}  // namespace game_under_test
