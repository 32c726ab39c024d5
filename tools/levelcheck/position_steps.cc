#include "tools/levelcheck/position_steps.h"

#include <array>
#include <bit>

#include "puzzle/moves.h"
#include "puzzle/pieces.h"

namespace {

using CellMask = std::uint32_t;  // interior cell n is bit n

constexpr CellMask cell_bit(int cell) { return CellMask{1} << cell; }
constexpr CellMask ALL_CELLS = cell_bit(INTERIOR_CELLS) - 1;

// What the move rules do with one step of a piece from one top-left cell.
struct StepRule {
  bool moves = false;
  bool reports_win = false;
  CellMask entered = 0;   // the cells it needs free
  PositionKey cells = 0;  // the key's bits of the cells it enters and leaves
  PositionKey after = 0;  // what they then hold: its shape where entered, free where left
  std::uint8_t anchor_after = 0;
};

struct PieceRules {
  CellMask covered = 0;  // none where the piece does not fit
  CellMask reach = 0;    // the cells any of its steps enters
  int columns = 0;
  std::array<StepRule, ALL_STEPS.size()> steps;
};

using RuleTable = std::array<std::array<PieceRules, INTERIOR_CELLS>, KEY_SHAPES>;

Board empty_board() {
  Board board;
  board.fill(CELL_WALL);
  for (int cell = 0; cell < INTERIOR_CELLS; ++cell) {
    const auto [col, row] = interior_cell(cell);
    board[cell_index(col, row)] = CELL_EMPTY;
  }
  return board;
}

CellMask cells_holding(const Board& board, CellCode code) {
  CellMask cells = 0;
  for (int cell = 0; cell < INTERIOR_CELLS; ++cell) {
    const auto [col, row] = interior_cell(cell);
    if (board[cell_index(col, row)] == code) cells |= cell_bit(cell);
  }
  return cells;
}

PositionKey key_bits(CellMask cells, PositionKey shape) {
  PositionKey bits = 0;
  for (; cells != 0; cells &= cells - 1) bits |= shape << key_shift(std::countr_zero(cells));
  return bits;
}

// The piece with this code alone on an empty board at each top-left cell,
// taking each step by move_piece_on.
void read_rules(RuleTable& table, CellCode code) {
  const PieceShape shape = piece_shape(code);
  const PositionKey number = key_shape(code);
  for (int anchor = 0; anchor < INTERIOR_CELLS; ++anchor) {
    const CellPos top_left = interior_cell(anchor);
    if (!in_interior(top_left.col + shape.columns - 1, top_left.row + shape.rows - 1)) continue;
    Board alone = empty_board();
    for (int col = 0; col < shape.columns; ++col) {
      for (int row = 0; row < shape.rows; ++row) {
        alone[cell_index(top_left.col + col, top_left.row + row)] = code;
      }
    }
    PieceRules& piece = table[number][anchor];
    piece.covered = cells_holding(alone, code);
    piece.columns = shape.columns;
    for (std::size_t direction = 0; direction < ALL_STEPS.size(); ++direction) {
      Board after = alone;
      int selection = selection_at(alone, top_left);
      const StepOutcome outcome = move_piece_on(after, selection, ALL_STEPS[direction]);
      StepRule& rule = piece.steps[direction];
      rule.reports_win = outcome == StepOutcome::WIN;
      if (outcome != StepOutcome::MOVED) continue;
      const CellMask covered_after = cells_holding(after, code);
      const CellMask left = piece.covered & ~covered_after;
      rule.moves = true;
      rule.entered = covered_after & ~piece.covered;
      piece.reach |= rule.entered;
      rule.cells = key_bits(left | rule.entered, KEY_SHAPES - 1);
      rule.after = key_bits(left, KEY_FREE) | key_bits(rule.entered, number);
      // Row by row from the top, the first cell a piece covers is its top-left.
      rule.anchor_after = static_cast<std::uint8_t>(std::countr_zero(covered_after));
    }
  }
}

const RuleTable& rules() {
  static const RuleTable table = [] {
    RuleTable read{};
    // The first code of each shape: the tall blocks move alike.
    std::array<bool, KEY_SHAPES> shape_read{};
    for (CellCode code = PIECE_CC; code <= PIECE_BING; ++code) {
      if (shape_read[key_shape(code)]) continue;
      read_rules(read, code);
      shape_read[key_shape(code)] = true;
    }
    return read;
  }();
  return table;
}

// The free cells of each row of a key, one bit for each column.
constexpr int ROW_BITS = KEY_CELL_BITS * INTERIOR_COLUMNS;
constexpr std::array<std::uint8_t, 1 << ROW_BITS> ROW_FREE_CELLS = [] {
  std::array<std::uint8_t, 1 << ROW_BITS> free{};
  for (unsigned row = 0; row < free.size(); ++row) {
    for (int col = 0; col < INTERIOR_COLUMNS; ++col) {
      if (key_shape_at(row, INTERIOR_CELLS - INTERIOR_COLUMNS + col) == KEY_FREE) {
        free[row] |= static_cast<std::uint8_t>(1 << col);
      }
    }
  }
  return free;
}();

CellMask free_cells(PositionKey position) {
  CellMask free = 0;
  for (int row = 0; row < INTERIOR_ROWS; ++row) {
    const int last_row_shift = ROW_BITS * (INTERIOR_ROWS - 1 - row);
    free |= CellMask{ROW_FREE_CELLS[position >> last_row_shift & ((1 << ROW_BITS) - 1)]}
            << (INTERIOR_COLUMNS * row);
  }
  return free;
}

constexpr std::size_t DOWN = 2;
static_assert(ALL_STEPS[DOWN] == STEP_DOWN);

}  // namespace

void steps_from(PositionKey position, KeySteps& steps) {
  const RuleTable& table = rules();
  steps.count = 0;
  const CellMask free = free_cells(position);
  // Row by row, the first cell of a piece not yet seen is its top-left. (A
  // cell where its piece does not fit, on a board that is not well-formed,
  // is passed over.)
  for (CellMask unseen = ALL_CELLS & ~free; unseen != 0;) {
    const int cell = std::countr_zero(unseen);
    const PieceRules& piece = table[key_shape_at(position, cell)][cell];
    unseen &= ~(piece.covered | cell_bit(cell));
    // Most pieces have no free cell beside them.
    if ((piece.reach & free) == 0) continue;
    for (std::size_t direction = 0; direction < piece.steps.size(); ++direction) {
      const StepRule& rule = piece.steps[direction];
      // Written whether or not the step is allowed, and kept only if it is:
      // which steps are allowed is too irregular for branches to guess.
      steps.steps[steps.count] = {(position & ~rule.cells) | rule.after,
                                  static_cast<std::uint8_t>(cell), rule.anchor_after,
                                  static_cast<std::uint8_t>(direction)};
      steps.count += rule.moves && (rule.entered & ~free) == 0;
    }
  }
}

bool reports_win(PositionKey position) {
  const PositionKey block = key_shape(PIECE_CC);
  int cell = 0;
  while (key_shape_at(position, cell) != block) ++cell;
  return rules()[block][cell].steps[DOWN].reports_win;
}

std::uint8_t mirrored_anchor(PositionKey position, std::uint8_t anchor) {
  const int columns = rules()[key_shape_at(position, anchor)][anchor].columns;
  const int col = anchor % INTERIOR_COLUMNS;
  return static_cast<std::uint8_t>(anchor - col + (INTERIOR_COLUMNS - col - columns));
}
