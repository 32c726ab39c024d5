/*
 * Resets the global game_state and translates its board to and from level-file letters, so tests
 * can state boards as short strings. Writing goes through the game's own board_from_cells, while
 * reading uses a table kept here.
 */
#include "tests/support/board_letters.h"

#include <algorithm>
#include <stdexcept>

#include "puzzle/board.h"
#include "puzzle/level_file.h"

namespace {

// A letter's position is its code, so '#' stands for 0, 'E' for 1 and 'B' for 8; the order must
// follow CellCode.
constexpr std::string_view LETTER_FOR_CODE = "#ECGZzMHB";  // indexed by CellCode

}  // namespace

void reset_game_state() {
  game_state.Board.fill(CELL_WALL);
  std::fill(std::begin(game_state.LevelName), std::end(game_state.LevelName), '\0');
  game_state.CurrentLevel = 0;
  game_state.Selection = 0;
  game_state.LastMove = NO_LAST_MOVE;
}

void set_board(std::string_view interior) {
  if (interior.size() != INTERIOR_CELLS) {
    throw std::invalid_argument("a board needs 20 letters, got \"" + std::string(interior) + '"');
  }
  game_state.Board = board_from_cells(interior);
}

std::string board_interior() {
  std::string letters;
  for (int number = 0; number < INTERIOR_CELLS; ++number) {
    const CellPos cell = interior_cell(number);
    CellCode code = game_state.Board[cell_index(cell.col, cell.row)];
    // Codes outside 0 to 8 become '?' instead of indexing beyond the table.
    bool has_letter = code >= 0 && code < static_cast<CellCode>(LETTER_FOR_CODE.size());
    letters.push_back(has_letter ? LETTER_FOR_CODE[code] : '?');
  }
  return letters;
}

bool ring_is_wall() {
  for (int col = 0; col < BOARD_COLUMNS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      if (!in_interior(col, row) && game_state.Board[cell_index(col, row)] != CELL_WALL) {
        return false;
      }
    }
  }
  return true;
}
