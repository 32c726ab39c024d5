// The pieces: the shape each one covers, and the selection that names it.
#pragma once

#include "puzzle/board.h"

// The columns and rows a piece covers, from its top-left cell on.
struct PieceShape {
  int columns;
  int rows;
  friend bool operator==(const PieceShape&, const PieceShape&) = default;
};

// The shape of the piece a cell code stands for; a wall or a free cell
// covers nothing.
constexpr PieceShape piece_shape(CellCode code) {
  switch (code) {
    case PIECE_CC:
      return {2, 2};
    case PIECE_GY:
      return {2, 1};
    case PIECE_ZF:
    case PIECE_ZY:
    case PIECE_MC:
    case PIECE_HZ:
      return {1, 2};
    case PIECE_BING:
      return {1, 1};
    default:
      return {0, 0};
  }
}

// The pieces that stand on the board once each; the soldiers share a code.
constexpr bool is_named_piece(CellCode code) { return code >= PIECE_CC && code <= PIECE_HZ; }

// A named piece's selection is its code. Soldiers side by side share theirs,
// so a soldier's selection names its cell instead: col×10 + row.
constexpr int soldier_selection(CellPos cell) { return cell.col * 10 + cell.row; }
constexpr CellPos soldier_cell(int selection) { return {selection / 10, selection % 10}; }

// Whether the selection names an interior cell, as a soldier's does. No
// named piece's code does: it would be a cell of column 0.
constexpr bool is_soldier_selection(int selection) {
  const CellPos cell = soldier_cell(selection);
  return in_interior(cell.col, cell.row);
}

// What a press on the cell selects: the soldier there by its cell, any other
// piece by its code. For a free cell or a wall this is that cell's code,
// which selects nothing.
constexpr int selection_at(const Board& board, CellPos cell) {
  const CellCode code = board[cell_index(cell.col, cell.row)];
  return code == PIECE_BING ? soldier_selection(cell) : code;
}
