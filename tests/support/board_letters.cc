#include "tests/support/board_letters.h"

#include <algorithm>
#include <stdexcept>

#include "puzzle/board.h"

namespace {

constexpr std::string_view LETTER_FOR_CODE = "#ECGZzMHB";  // indexed by CellCode
constexpr int INTERIOR_COLUMNS = 4;
constexpr int INTERIOR_CELLS = 20;

CellCode code_for_letter(char letter) {
  std::size_t code = LETTER_FOR_CODE.find(letter);
  return code == std::string_view::npos ? CELL_WALL : static_cast<CellCode>(code);
}

int interior_index(int k) {
  return cell_index(1 + k % INTERIOR_COLUMNS, 1 + k / INTERIOR_COLUMNS);
}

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
  game_state.Board.fill(CELL_WALL);
  for (int k = 0; k < INTERIOR_CELLS; ++k) {
    game_state.Board[interior_index(k)] = code_for_letter(interior[k]);
  }
}

std::string board_interior() {
  std::string letters;
  for (int k = 0; k < INTERIOR_CELLS; ++k) {
    CellCode code = game_state.Board[interior_index(k)];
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
