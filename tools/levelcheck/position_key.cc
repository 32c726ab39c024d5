/*
 * Packs a board into a key and derives the key of its mirror image by arithmetic alone, without
 * building the mirrored board. Two tables made at compile time do the work: one turns a cell code
 * into its shape number, the other reverses the cells of a whole row.
 */
#include "tools/levelcheck/position_key.h"

#include <algorithm>
#include <array>

#include "puzzle/pieces.h"

namespace {

constexpr int ROW_BITS = KEY_CELL_BITS * INTERIOR_COLUMNS;
static_assert(ROW_BITS * INTERIOR_ROWS <= 64, "a position fits one key");

constexpr std::array<PositionKey, PIECE_BING + 1> SHAPE_OF_CODE = [] {
  std::array<PositionKey, PIECE_BING + 1> numbers{0, KEY_FREE};
  PositionKey next_number = KEY_FREE + 1;
  for (CellCode code = PIECE_CC; code <= PIECE_BING; ++code) {
    CellCode same = PIECE_CC;
    while (piece_shape(same) != piece_shape(code)) ++same;
    // The search for an equal shape stops at this code at the latest; an earlier match lends its
    // number, so numbers run on without gaps.
    numbers[code] = same < code ? numbers[same] : next_number++;
  }
  return numbers;
}();
static_assert(*std::max_element(SHAPE_OF_CODE.begin(), SHAPE_OF_CODE.end()) < KEY_SHAPES,
              "every shape's number fits a cell's bits");

// The bits of a row's cells in the opposite order.
constexpr std::array<std::uint16_t, 1 << ROW_BITS> ROW_MIRRORS = [] {
  constexpr unsigned CELL_MASK = KEY_SHAPES - 1;
  std::array<std::uint16_t, 1 << ROW_BITS> mirrors{};
  for (unsigned row = 0; row < mirrors.size(); ++row) {
    unsigned mirrored = 0;
    for (int cell = 0; cell < INTERIOR_COLUMNS; ++cell) {
      // The lowest cell goes in first and is pushed highest: in a row of four, octal 1234 becomes
      // 4321.
      mirrored = mirrored << KEY_CELL_BITS | (row >> (KEY_CELL_BITS * cell) & CELL_MASK);
    }
    mirrors[row] = static_cast<std::uint16_t>(mirrored);
  }
  return mirrors;
}();

}  // namespace

PositionKey key_shape(CellCode code) { return SHAPE_OF_CODE[code]; }

PositionKeys position_keys(const Board& board) {
  PositionKey plain = 0;
  for (int cell = 0; cell < INTERIOR_CELLS; ++cell) {
    const auto [col, row] = interior_cell(cell);
    plain = plain << KEY_CELL_BITS | SHAPE_OF_CODE[board[cell_index(col, row)]];
  }
  return position_keys(plain);
}

PositionKeys position_keys(PositionKey plain) {
  constexpr PositionKey ROW_MASK = (PositionKey{1} << ROW_BITS) - 1;
  PositionKey mirrored = 0;
  // Rows count from the key's low end here, so the top row goes first and the rows keep their
  // order.
  for (int row = INTERIOR_ROWS - 1; row >= 0; --row) {
    mirrored = mirrored << ROW_BITS | ROW_MIRRORS[plain >> (ROW_BITS * row) & ROW_MASK];
  }
  return {plain, mirrored};
}
