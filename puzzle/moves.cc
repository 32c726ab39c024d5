#include "puzzle/moves.h"

#include <initializer_list>

#include "puzzle/board.h"

namespace {

constexpr CellPos WIN_ANCHOR = {2, 4};

CellCode& cell(int col, int row) { return game_state.Board[cell_index(col, row)]; }

// Only interior cells take part in a move. A piece short of its shape (a
// malformed level file) would otherwise have the rules look past the 42 cells,
// or free a cell of the wall ring and let pieces out through it.
bool is_free(int col, int row) { return in_interior(col, row) && cell(col, row) == CELL_EMPTY; }

// Moves a piece when every cell it enters is free: the cells entered take its
// code and the cells it leaves become free.
bool shift(CellCode code, std::initializer_list<CellPos> entered,
           std::initializer_list<CellPos> left) {
  for (CellPos p : entered) {
    if (!is_free(p.col, p.row)) return false;
  }
  for (CellPos p : left) {
    if (!in_interior(p.col, p.row)) return false;
  }
  for (CellPos p : entered) cell(p.col, p.row) = code;
  for (CellPos p : left) cell(p.col, p.row) = CELL_EMPTY;
  return true;
}

bool is_soldier_selection(int selection) { return in_interior(selection / 10, selection % 10); }

bool move_soldier(int selection, int dx, int dy) {
  int col = selection / 10;
  int row = selection % 10;
  if (!shift(PIECE_BING, {{col + dx, row + dy}}, {{col, row}})) return false;
  game_state.Selection = selection + 10 * dx + dy;
  return true;
}

bool move_tall(CellCode code, int dx, int dy) {
  auto [col, row] = find_piece(code);
  if (dx != 0) {
    return shift(code, {{col + dx, row}, {col + dx, row + 1}}, {{col, row}, {col, row + 1}});
  }
  if (dy == 1) return shift(code, {{col, row + 2}}, {{col, row}});
  if (dy == -1) return shift(code, {{col, row - 1}}, {{col, row + 1}});
  return false;
}

bool move_wide(int dx, int dy) {
  auto [col, row] = find_piece(PIECE_GY);
  if (dy != 0) {
    return shift(PIECE_GY, {{col, row + dy}, {col + 1, row + dy}}, {{col, row}, {col + 1, row}});
  }
  if (dx == 1) return shift(PIECE_GY, {{col + 2, row}}, {{col, row}});
  if (dx == -1) return shift(PIECE_GY, {{col - 1, row}}, {{col + 1, row}});
  return false;
}

bool move_block(int dx, int dy, bool& win) {
  CellPos anchor = find_piece(PIECE_CC);
  auto [col, row] = anchor;
  if (dx == 1) {
    return shift(PIECE_CC, {{col + 2, row}, {col + 2, row + 1}}, {{col, row}, {col, row + 1}});
  }
  if (dx == -1) {
    return shift(PIECE_CC, {{col - 1, row}, {col - 1, row + 1}},
                 {{col + 1, row}, {col + 1, row + 1}});
  }
  if (dy == 1) {
    if (anchor == WIN_ANCHOR) {
      win = true;
      return false;
    }
    return shift(PIECE_CC, {{col, row + 2}, {col + 1, row + 2}}, {{col, row}, {col + 1, row}});
  }
  if (dy == -1) {
    return shift(PIECE_CC, {{col, row - 1}, {col + 1, row - 1}},
                 {{col, row + 1}, {col + 1, row + 1}});
  }
  return false;
}

}  // namespace

bool move_piece(int selection, int dx, int dy) {
  bool moved = false;
  bool win = false;
  if (selection >= 11) {
    moved = is_soldier_selection(selection) && move_soldier(selection, dx, dy);
  } else if (selection >= PIECE_ZF && selection <= PIECE_HZ) {
    moved = move_tall(selection, dx, dy);
  } else if (selection == PIECE_GY) {
    moved = move_wide(dx, dy);
  } else if (selection == PIECE_CC) {
    moved = move_block(dx, dy, win);
  }
  if (moved) game_state.LastMove = dy + 2 * dx;
  return win;
}

void undo_last_move() {
  int dx = 0;
  int dy = 0;
  switch (game_state.LastMove) {
    case 2: dx = -1; break;
    case -2: dx = 1; break;
    case 1: dy = -1; break;
    case -1: dy = 1; break;
    default: break;
  }
  if (dx != 0 || dy != 0) move_piece(game_state.Selection, dx, dy);
  game_state.Selection = 0;
}
