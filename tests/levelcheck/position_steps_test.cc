#include "tools/levelcheck/position_steps.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "puzzle/level_file.h"
#include "puzzle/moves.h"
#include "puzzle/pieces.h"

namespace {

// A step as the walk keeps it: where it leads, the piece's top-left interior
// cell before and after, the direction.
using StepSeen = std::tuple<PositionKey, int, int, int>;

// The top-left interior cell of the piece a selection names.
int anchor_of(const Board& board, int selection) {
  const CellPos cell =
      is_soldier_selection(selection) ? soldier_cell(selection) : find_piece(board, selection);
  return interior_number(cell);
}

// Every step move_piece_on allows on the board, for every piece a press can
// select and every direction, and the board after it.
std::vector<std::pair<StepSeen, Board>> steps_by_the_move_rules(const Board& board) {
  std::vector<std::pair<StepSeen, Board>> steps;
  std::set<int> selections;
  for (int cell = 0; cell < INTERIOR_CELLS; ++cell) {
    selections.insert(selection_at(board, interior_cell(cell)));
  }
  for (int selection : selections) {
    for (std::size_t direction = 0; direction < ALL_STEPS.size(); ++direction) {
      Board after = board;
      int moved = selection;
      if (move_piece_on(after, moved, ALL_STEPS[direction]) != StepOutcome::MOVED) continue;
      const StepSeen step{position_keys(after).plain, anchor_of(board, selection),
                          anchor_of(after, moved), static_cast<int>(direction)};
      steps.emplace_back(step, after);
    }
  }
  return steps;
}

std::set<StepSeen> steps_on_the_key(PositionKey position) {
  KeySteps steps;
  steps_from(position, steps);
  std::set<StepSeen> seen;
  for (const KeyStep& step : steps) {
    seen.insert({step.after, step.anchor_before, step.anchor_after, step.direction});
  }
  EXPECT_EQ(seen.size(), steps.count) << "a step given twice";
  return seen;
}

// Walks every board reachable from the start by the move rules and compares,
// on each, the steps and the win report with the ones read off the key.
void expect_the_move_rules_on_every_board_reached(const char* cells) {
  SCOPED_TRACE(cells);
  std::set<PositionKey> found;
  std::vector<Board> boards = {board_from_cells(cells)};
  found.insert(position_keys(boards[0]).plain);
  while (!boards.empty()) {
    const Board board = boards.back();
    boards.pop_back();
    const PositionKey position = position_keys(board).plain;
    std::set<StepSeen> by_rules;
    for (const auto& [step, after] : steps_by_the_move_rules(board)) {
      by_rules.insert(step);
      if (found.insert(std::get<0>(step)).second) boards.push_back(after);
    }
    ASSERT_EQ(steps_on_the_key(position), by_rules) << "position " << position;
    Board tried = board;
    int block = PIECE_CC;
    ASSERT_EQ(reports_win(position), move_piece_on(tried, block, STEP_DOWN) == StepOutcome::WIN)
        << "position " << position;
  }
}

// The classical layout's component holds won positions and every piece
// against every wall; the others reach top-left cells and neighbours it never
// does: few pieces among many free cells, no soldier at all, a lopsided
// corner.
TEST(PositionSteps, AreTheMoveRulesStepsOnEveryBoardReached) {
  const char* const layouts[] = {
      "ZCCzZCCzMGGHMBBHBEEB",  // 横刀立马
      "ZzMHZzMHCCGGCCEEEEEE",  // no soldier, six free cells
      "BBBMGGZMCCZzCCHzEEHB",  // its mirror image out of reach
      "BCCBECCEBGGBZMHzZMHz",  // its own mirror image
  };
  for (const char* cells : layouts) expect_the_move_rules_on_every_board_reached(cells);
}

TEST(PositionSteps, MirroredAnchorIsTheSamePieceOnTheMirrorImage) {
  const Board board = board_from_cells("ZCCzZCCzMGGHMBBHBEEB");
  Board mirror = board;
  for (int col = 1; col <= INTERIOR_COLUMNS; ++col) {
    for (int row = 1; row <= INTERIOR_ROWS; ++row) {
      mirror[cell_index(BOARD_COLUMNS - 1 - col, row)] = board[cell_index(col, row)];
    }
  }
  const PositionKey position = position_keys(board).plain;
  ASSERT_EQ(position_keys(mirror).plain, position_keys(board).mirrored);
  const struct {
    CellPos on_board;
    CellPos on_mirror;
  } pieces[] = {
      {{2, 1}, {2, 1}},  // the 2×2 block, in the middle
      {{1, 1}, {4, 1}},  // a tall block in a corner
      {{2, 3}, {2, 3}},  // the wide block, in the middle
      {{2, 4}, {3, 4}},  // a soldier
      {{1, 5}, {4, 5}},  // a soldier in a corner
  };
  for (const auto& piece : pieces) {
    EXPECT_EQ(mirrored_anchor(position, static_cast<std::uint8_t>(interior_number(piece.on_board))),
              interior_number(piece.on_mirror))
        << piece.on_board.col << ", " << piece.on_board.row;
  }
}

}  // namespace
