/*
 * Prepares the pictures the end-to-end tests expect, reads the puzzle board back out of a window
 * capture, and drags pieces with the pointer. Expected screens come from the game's decoding and
 * drawing code run inside the test process, then are compared with what the separate game process
 * shows. Reading a board goes the other way: each 50x50 cell of the capture is matched against
 * cell-sized parts of the piece pictures, and the letters found are compared with a level file's.
 * Level files are looked up with GAME_DIRECTORY as the working directory, both here and in the
 * started game.
 */
#include "tests/desktop/game_under_test.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "platform/dialogs/dialog_bitmap.h"
#include "platform/kit/graphics.h"
#include "platform/kit/internal/resources.h"
#include "puzzle/board.h"
#include "puzzle/level_file.h"
#include "screens/game_screen.h"
#include "screens/pictures.h"
#include "tests/support/scratch_dir.h"

namespace game_under_test {

x_desktop::Image picture(const char* name) {
  Picture decoded;
  load_resource_picture(&decoded, "IMAGE", name, 0, 0, false);
  return x_desktop::Image{decoded.width, decoded.height, decoded.pixels};
}

x_desktop::Image menu_picture() { return picture("MENU"); }

bool shows_screen(Display* display, x_desktop::Window window, const x_desktop::Image& expected) {
  return x_desktop::wait_for_image(display, window, expected, SCREEN_CHANNEL_TOLERANCE,
                                   SCREEN_PIXELS_ALLOWED_OFF, SCREEN_TIMEOUT)
      .matched;
}

x_desktop::Image puzzle_screen(int level) {
  // The drawing takes its input from global state, so the order matters: pictures, then the level,
  // then draw_game_screen, and only then is frame copied out.
  load_pictures();
  {
    WorkingDirectory levels(GAME_DIRECTORY);
    game_state.CurrentLevel = level;
    load_level(level);
  }
  draw_game_screen();
  return x_desktop::Image{frame.width, frame.height, frame.pixels};
}

x_desktop::Image help_picture() {
  Picture decoded;
  const Resource* bitmap = find_resource("BITMAP", "#102");
  // Without the resource nothing is decoded, and the Picture's initial size and pixels are
  // returned.
  if (bitmap) decode_dib(&decoded, bitmap->data, bitmap->size);
  return x_desktop::Image{decoded.width, decoded.height, decoded.pixels};
}

std::string level_cells(int level) {
  WorkingDirectory levels(GAME_DIRECTORY);
  std::optional<LevelText> text = read_level_file(level_path(level));
  // An unreadable file gives an empty string. It equals no result of board_shown, which is always
  // 20 characters long, so a wait for it cannot match.
  return text ? text->cells : std::string();
}

namespace {

// Side of a board cell in pixels. The interior starts one cell in, so cell (1,1) has its top-left
// at pixel (50,50).
constexpr int CELL = 50;

// One cell's worth of a picture: the part at (part_col, part_row) of a
// piece's picture, counted in cells from its top-left.
struct CellPicture {
  char letter;
  int part_col;
  int part_row;
  x_desktop::Image look;
};

// Every cell-sized part of the pictures the board is drawn with.
const std::vector<CellPicture>& cell_pictures() {
  // Cut up once, on the first call. The vector then stays unchanged, so board_shown can keep
  // pointers to its elements.
  static const std::vector<CellPicture> parts = [] {
    struct Named {
      char letter;
      const char* picture;
    };
    const Named named[] = {{'E', "EMPTY"}, {'B', "BING"}, {'C', "CC"}, {'G', "GY"},
                           {'Z', "ZF"},    {'z', "ZY"},   {'M', "MC"}, {'H', "HZ"}};
    std::vector<CellPicture> all;
    for (const Named& n : named) {
      const x_desktop::Image whole = picture(n.picture);
      // Whole cells only: a 100x50 picture gives one row of two parts, (0,0) and (1,0).
      for (int row = 0; row < whole.height / CELL; ++row) {
        for (int col = 0; col < whole.width / CELL; ++col) {
          all.push_back({n.letter, col, row,
                         x_desktop::part_of(whole, {col * CELL, row * CELL, CELL, CELL})});
        }
      }
    }
    return all;
  }();
  return parts;
}

}  // namespace

std::string board_shown(const x_desktop::Image& screen) {
  constexpr int COLUMNS = 4;
  constexpr int ROWS = 5;
  // Columns 1 to 4 and rows 1 to 5 after a one-cell margin need at least 250x300 pixels. A smaller
  // capture is not cut up at all.
  if (screen.width < (COLUMNS + 1) * CELL || screen.height < (ROWS + 1) * CELL) {
    return std::string(COLUMNS * ROWS, '?');
  }
  std::string letters;
  std::array<const CellPicture*, COLUMNS * ROWS> seen{};
  for (int row = 1; row <= ROWS; ++row) {
    for (int col = 1; col <= COLUMNS; ++col) {
      const x_desktop::Image cell =
          x_desktop::part_of(screen, {col * CELL, row * CELL, CELL, CELL});
      const CellPicture* best = nullptr;
      long fewest_off = std::numeric_limits<long>::max();
      for (const CellPicture& candidate : cell_pictures()) {
        const long off = x_desktop::pixels_off(cell, candidate.look, SCREEN_CHANNEL_TOLERANCE);
        // On a tie the earlier candidate stays, in the order of the list in cell_pictures.
        if (off < fewest_off) {
          fewest_off = off;
          best = &candidate;
        }
      }
      // The nearest picture still has to be near enough: 10 differing pixels of the cell's 2500
      // pass, 11 do not.
      if (fewest_off > SCREEN_PIXELS_ALLOWED_OFF) best = nullptr;
      // One letter is added per cell, so the length before adding is the cell's index.
      seen[letters.size()] = best;
      letters += best ? best->letter : '?';
    }
  }
  // A named piece shows each part of its picture once, in its place from the
  // piece's top-left cell.
  for (char piece : std::string("CGZzMH")) {
    // Start beyond the last column and row, so the first cell found lowers both. For a piece that
    // is not shown, both loops pass over every cell.
    int left = COLUMNS;
    int top = ROWS;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      if (letters[i] != piece) continue;
      left = std::min(left, static_cast<int>(i % COLUMNS));
      top = std::min(top, static_cast<int>(i / COLUMNS));
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
      if (letters[i] != piece) continue;
      // A cell with a letter has a non-null entry in seen. For a piece on indices 1, 2, 5 and 6,
      // left is 1 and top is 0, so index 6 (column 2, row 1) must show part (1,1).
      if (seen[i]->part_col != static_cast<int>(i % COLUMNS) - left ||
          seen[i]->part_row != static_cast<int>(i / COLUMNS) - top) {
        letters[i] = '?';
      }
    }
  }
  return letters;
}

BoardMatch wait_for_board(Display* display, x_desktop::Window window, const std::string& cells,
                          milliseconds timeout) {
  BoardMatch match;
  match.matched = x_desktop::eventually(
      [&] {
        std::optional<x_desktop::Image> shown = x_desktop::capture(display, window);
        // A failed capture counts as not there yet and leaves last_board as it was.
        if (!shown) return false;
        match.last_board = board_shown(*shown);
        return match.last_board == cells;
      },
      timeout);
  return match;
}

void drag(Display* display, x_desktop::Window window, Spot from, Spot to) {
  x_desktop::press_button(display, window, from.x, from.y);
  x_desktop::move_pointer(display, window, (from.x + to.x) / 2, (from.y + to.y) / 2);
  x_desktop::release_button(display, window, to.x, to.y);
}

void drag_piece(Display* display, x_desktop::Window window, int col, int row, int dx, int dy) {
  const Spot from = cell_spot(col, row);
  // dx and dy are directions, -1, 0 or 1. From cell (2,3) with dx 1 the press is at (125,175) and
  // the release at (165,175), inside column 3, which starts at x 150.
  drag(display, window, from, {from.x + DRAG_LENGTH * dx, from.y + DRAG_LENGTH * dy});
}

std::string game_executable() { return GAME_EXECUTABLE; }

std::string drawing_game_executable() { return DRAWING_GAME_EXECUTABLE; }

std::unique_ptr<x_desktop::Program> start(const std::string& executable,
                                          const std::string& display_name,
                                          const x_desktop::Surroundings& surroundings) {
  return std::make_unique<x_desktop::Program>(executable, GAME_DIRECTORY, display_name,
                                              std::vector<std::string>{}, surroundings);
}

}  // namespace game_under_test
