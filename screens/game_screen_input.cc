#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "platform/kit/graphics.h"
#include "puzzle/board.h"
#include "puzzle/level_file.h"
#include "puzzle/moves.h"
#include "puzzle/pieces.h"
#include "screens/game_screen.h"
#include "screens/help_dialog.h"
#include "screens/pictures.h"

namespace {

// Where the most recent press on the board's interior was, in window pixels:
// every release is measured from it.
struct DragOrigin {
  int x = 0;
  int y = 0;
};

// The top-left pixel of a panel button; each is PANEL_BUTTON_SIZE square.
struct PanelButton {
  int x;
  int y;
};

constexpr int PANEL_BUTTON_SIZE = 50;
constexpr PanelButton MAP_BUTTON = {350, 225};
constexpr PanelButton RESET_BUTTON = {425, 225};
constexpr PanelButton UNDO_BUTTON = {350, 150};
constexpr PanelButton HELP_BUTTON = {425, 150};

// The interior's pixels: columns 1–4 and rows 1–5 of the board.
constexpr int INTERIOR_X = 50;
constexpr int INTERIOR_Y = 50;
constexpr int INTERIOR_WIDTH = 200;
constexpr int INTERIOR_HEIGHT = 250;

enum class Command { MAP, RESET, UNDO, HELP };

std::optional<Command> panel_command(int x, int y) {
  struct Button {
    PanelButton place;
    Command command;
  };
  // Tested in this order; the first hit counts.
  const Button buttons[] = {
      {MAP_BUTTON, Command::MAP},
      {RESET_BUTTON, Command::RESET},
      {UNDO_BUTTON, Command::UNDO},
      {HELP_BUTTON, Command::HELP},
  };
  for (const Button& b : buttons) {
    if (point_in_rect(x, y, b.place.x, b.place.y, PANEL_BUTTON_SIZE, PANEL_BUTTON_SIZE)) {
      return b.command;
    }
  }
  return std::nullopt;
}

// A press on a free cell keeps the selection, so that a drag may start
// anywhere on the board.
void select_at(int x, int y) {
  const int col = x / CELL_SIZE;
  const int row = y / CELL_SIZE;
  if (game_state.Board[cell_index(col, row)] == CELL_EMPTY) return;
  game_state.Selection = selection_at(game_state.Board, {col, row});
}

// What the map button and the end of a won level leave for the next level.
void leave_level() {
  let_go_of_game_screen();
  game_state.LastMove = NO_LAST_MOVE;
  game_state.Selection = 0;
  std::fill(std::begin(game_state.LevelName), std::end(game_state.LevelName), '\0');
}

// Shows the won picture until the next left press anywhere.
void show_win() {
  show_screen_picture(&WIN);
  // Every other event is discarded meanwhile; moves never wake the wait.
  do {
    wait_for_mouse_event_other_than_move();
  } while (next_mouse_event().message != WM_LBUTTONDOWN);
}

// The press's outcome: the screen to go to, or nothing to stay.
std::optional<Screen> press(int x, int y, int level, DragOrigin& origin) {
  if (point_in_rect(x, y, INTERIOR_X, INTERIOR_Y, INTERIOR_WIDTH, INTERIOR_HEIGHT)) {
    origin = {x, y};
    select_at(x, y);
    return std::nullopt;
  }
  const std::optional<Command> command = panel_command(x, y);
  if (!command) return std::nullopt;
  switch (*command) {
    case Command::MAP:
      leave_level();
      return SCREEN_LEVEL_SELECT;
    case Command::RESET:
      game_state.Selection = 0;
      game_state.LastMove = NO_LAST_MOVE;
      load_level(level);
      break;
    case Command::UNDO:
      undo_last_move();
      break;
    case Command::HELP:
      show_help_dialog();
      break;
  }
  return std::nullopt;
}

// One cell along the drag's main direction, a tie counting as sideways.
// True when the move is the win.
bool release(int x, int y, const DragOrigin& origin) {
  const int dx = x - origin.x;
  const int dy = y - origin.y;
  if (std::abs(dx) >= std::abs(dy)) {
    return std::abs(dx) > DRAG_THRESHOLD && move_piece(game_state.Selection, dx > 0 ? 1 : -1, 0);
  }
  return std::abs(dy) > DRAG_THRESHOLD && move_piece(game_state.Selection, 0, dy > 0 ? 1 : -1);
}

}  // namespace

Screen run_game_screen(int level) {
  // Started by the main menu, and mostly done long before.
  load_pictures();
  load_level(level);
  DragOrigin origin;
  // Whether the window shows the screen as it stands. Only left presses and
  // releases change it; every other event is discarded and leaves the screen
  // shown as it is, so a held drag's pointer moves cost no composition.
  bool shown = false;
  // The window showed another screen until the first composition, which is
  // whole; later ones compose what the moves changed.
  bool composed = false;
  for (;;) {
    // A burst of events is handled in full before the screen is composed
    // again, and a screen shown waits for the next event.
    if (!shown && !mouse_event_waiting()) {
      if (composed) {
        draw_game_screen_changes();
      } else {
        draw_game_screen();
        composed = true;
      }
      shown = true;
    }
    // What is shown changes only with a press or release: moves alone never
    // wake the screen, and wait, in order, to be taken with what follows them.
    if (shown) wait_for_mouse_event_other_than_move();
    const MouseEvent event = next_mouse_event();
    if (event.message == WM_LBUTTONDOWN) {
      shown = false;
      if (std::optional<Screen> next = press(event.x, event.y, level, origin)) return *next;
    } else if (event.message == WM_LBUTTONUP) {
      shown = false;
      if (release(event.x, event.y, origin)) {
        leave_level();
        show_win();
        return SCREEN_LEVEL_SELECT;
      }
    }
  }
}
