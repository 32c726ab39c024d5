#include "puzzle/board.h"

GameState game_state = {
    .Board = {},  // CELL_WALL is 0: all wall until the first load
    .LevelName = {},
    .CurrentLevel = 0,
    .Selection = 0,
    .LastMove = NO_LAST_MOVE,
};

CellPos find_piece(CellCode code) {
  for (int col = 0; col < BOARD_COLUMNS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      if (game_state.Board[cell_index(col, row)] == code) return {col, row};
    }
  }
  return {0, 0};
}
