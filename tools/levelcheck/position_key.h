// Positions told apart only by what the search needs: the shapes on the
// cells, up to the left-right mirror image, which the move rules and the
// exit treat alike.
#pragma once

#include <cstdint>

#include "puzzle/board.h"

// Three bits for the shape on each of the 20 interior cells, row by row, the
// first cell in the highest bits. The four tall blocks share one shape; a
// column's run of tall cells still splits into blocks only one way, pair by
// pair from the top, so no two positions share a key. A key is never 0: every
// position holds the 2×2 block.
using PositionKey = std::uint64_t;

constexpr int KEY_CELL_BITS = 3;
constexpr int KEY_SHAPES = 1 << KEY_CELL_BITS;

// What a key holds for each cell code: 0 for the wall, KEY_FREE for a free
// cell, and a number from 2 on for each shape, which pieces of that shape
// share.
constexpr PositionKey KEY_FREE = 1;
PositionKey key_shape(CellCode code);

// Where the bits of interior cell 0 to 19 lie in a key.
constexpr int key_shift(int cell) { return KEY_CELL_BITS * (INTERIOR_CELLS - 1 - cell); }

constexpr PositionKey key_shape_at(PositionKey key, int cell) {
  return key >> key_shift(cell) & (KEY_SHAPES - 1);
}

struct PositionKeys {
  PositionKey plain;
  PositionKey mirrored;  // of the board's mirror image

  PositionKey canonical() const { return plain < mirrored ? plain : mirrored; }
  bool symmetric() const { return plain == mirrored; }
};

PositionKeys position_keys(const Board& board);
// The keys of the position a plain key stands for.
PositionKeys position_keys(PositionKey plain);
