/*
 * Sets the puzzle's starting state and finds a piece by scanning the cells in index order.
 */
#include "puzzle/board.h"

GameState game_state = {
    .Board = {},  // CELL_WALL is 0: all wall until the first load
    .LevelName = {},
    .CurrentLevel = 0,
    .Selection = 0,
    .LastMove = NO_LAST_MOVE,
};

CellPos find_piece(const Board& board, CellCode code) {
  for (int index = 0; index < BOARD_CELLS; ++index) {
    if (board[index] == code) return cell_pos(index);
  }
  // A corner of the wall ring, outside the interior.
  return {0, 0};
}

CellPos find_piece(CellCode code) { return find_piece(game_state.Board, code); }
