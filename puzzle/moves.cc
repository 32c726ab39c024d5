/*
 * Applies one step to the selected piece. move_piece_on picks a mover by the selection; the mover
 * works out which cells the piece enters and leaves, and shift checks them and writes the board.
 * move_piece does this on game_state and records the step in LastMove, which undo_last_move
 * reverses and plays through move_piece again.
 */
#include "puzzle/moves.h"

#include <initializer_list>

#include "puzzle/pieces.h"

namespace {

// With its top-left cell here the block fills columns 2–3 of rows 4–5, the bottom middle of the
// interior.
constexpr CellPos WIN_ANCHOR = {2, 4};

// Only interior cells take part in a move. A piece short of its shape (a
// malformed level file) would otherwise have the rules look past the 42 cells,
// or free a cell of the wall ring and let pieces out through it.
bool is_free(const Board& board, CellPos p) {
  return in_interior(p.col, p.row) && board[cell_index(p.col, p.row)] == CELL_EMPTY;
}

// Moves a piece when every cell it enters is free: the cells entered take its
// code and the cells it leaves become free.
bool shift(Board& board, CellCode code, std::initializer_list<CellPos> entered,
           std::initializer_list<CellPos> left) {
  // Both lists are checked before the first write, so a refused move leaves the board as it was.
  for (CellPos p : entered) {
    if (!is_free(board, p)) return false;
  }
  for (CellPos p : left) {
    if (!in_interior(p.col, p.row)) return false;
  }
  for (CellPos p : entered) board[cell_index(p.col, p.row)] = code;
  for (CellPos p : left) board[cell_index(p.col, p.row)] = CELL_EMPTY;
  return true;
}

bool move_soldier(Board& board, int& selection, Step step) {
  const CellPos from = soldier_cell(selection);
  const CellPos to = {from.col + step.dx, from.row + step.dy};
  if (!shift(board, PIECE_BING, {to}, {from})) return false;
  // A soldier's selection encodes its cell and must follow it: a step right from column 2, row 3
  // turns 23 into 33.
  selection = soldier_selection(to);
  return true;
}

bool move_tall(Board& board, CellCode code, Step step) {
  auto [col, row] = find_piece(board, code);
  auto [dx, dy] = step;
  if (dx != 0) {
    return shift(board, code, {{col + dx, row}, {col + dx, row + 1}}, {{col, row}, {col, row + 1}});
  }
  // Only the ends change: going down from rows 2–3, row 4 is entered, row 2 is left and row 3
  // keeps its code.
  if (dy == 1) return shift(board, code, {{col, row + 2}}, {{col, row}});
  if (dy == -1) return shift(board, code, {{col, row - 1}}, {{col, row + 1}});
  return false;
}

bool move_wide(Board& board, Step step) {
  auto [col, row] = find_piece(board, PIECE_GY);
  auto [dx, dy] = step;
  if (dy != 0) {
    return shift(board, PIECE_GY, {{col, row + dy}, {col + 1, row + dy}},
                 {{col, row}, {col + 1, row}});
  }
  if (dx == 1) return shift(board, PIECE_GY, {{col + 2, row}}, {{col, row}});
  if (dx == -1) return shift(board, PIECE_GY, {{col - 1, row}}, {{col + 1, row}});
  return false;
}

StepOutcome outcome_of(bool moved) { return moved ? StepOutcome::MOVED : StepOutcome::REFUSED; }

StepOutcome move_block(Board& board, Step step) {
  CellPos anchor = find_piece(board, PIECE_CC);
  auto [col, row] = anchor;
  auto [dx, dy] = step;
  if (dx == 1) {
    return outcome_of(
        shift(board, PIECE_CC, {{col + 2, row}, {col + 2, row + 1}}, {{col, row}, {col, row + 1}}));
  }
  if (dx == -1) {
    return outcome_of(shift(board, PIECE_CC, {{col - 1, row}, {col - 1, row + 1}},
                            {{col + 1, row}, {col + 1, row + 1}}));
  }
  if (dy == 1) {
    // Winning is reported without a shift: the block stays where it is on the board.
    if (anchor == WIN_ANCHOR) return StepOutcome::WIN;
    return outcome_of(
        shift(board, PIECE_CC, {{col, row + 2}, {col + 1, row + 2}}, {{col, row}, {col + 1, row}}));
  }
  if (dy == -1) {
    return outcome_of(shift(board, PIECE_CC, {{col, row - 1}, {col + 1, row - 1}},
                            {{col, row + 1}, {col + 1, row + 1}}));
  }
  return StepOutcome::REFUSED;
}

}  // namespace

StepOutcome move_piece_on(Board& board, int& selection, Step step) {
  if (is_soldier_selection(selection)) return outcome_of(move_soldier(board, selection, step));
  if (selection >= PIECE_ZF && selection <= PIECE_HZ) {
    return outcome_of(move_tall(board, selection, step));
  }
  if (selection == PIECE_GY) return outcome_of(move_wide(board, step));
  if (selection == PIECE_CC) return move_block(board, step);
  return StepOutcome::REFUSED;
}

bool move_piece(int selection, int dx, int dy) {
  int selected = selection;
  const StepOutcome outcome = move_piece_on(game_state.Board, selected, {dx, dy});
  if (outcome == StepOutcome::MOVED) {
    // Each direction has its own value: right 2, left -2, down 1, up -1.
    game_state.LastMove = dy + 2 * dx;
    if (is_soldier_selection(selection)) game_state.Selection = selected;
  }
  return outcome == StepOutcome::WIN;
}

void undo_last_move() {
  int dx = 0;
  int dy = 0;
  switch (game_state.LastMove) {
    case 2:
      dx = -1;
      break;
    case -2:
      dx = 1;
      break;
    case 1:
      dy = -1;
      break;
    case -1:
      dy = 1;
      break;
    default:
      break;
  }
  // Selection must still name the piece last moved, a soldier by its new cell. A successful undo
  // records its own step, so 2 becomes -2.
  if (dx != 0 || dy != 0) move_piece(game_state.Selection, dx, dy);
  // Cleared last, because move_piece stores a moved soldier's new number here.
  game_state.Selection = 0;
}
