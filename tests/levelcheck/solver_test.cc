#include "tools/levelcheck/solver.h"

#include <gtest/gtest.h>

#include "tools/levelcheck/level_faults.h"

namespace {

// The classical layout 横刀立马 (rows from the top: ZCCz ZCCz MGGH MBBH BEEB).
constexpr const char* CLASSICAL = "ZCCzZCCzMGGHMBBHBEEB";

TEST(Solver, ClassicalLayoutTakesThePublishedMoves) {
  Solution solution = solve_level(board_from_cells(CLASSICAL));
  EXPECT_TRUE(solution.solvable);
  EXPECT_EQ(solution.one_cell_moves, 116);
  EXPECT_EQ(solution.piece_moves, 81);
}

TEST(Solver, ClassicalLayoutReachesThePublishedNumberOfPositions) {
  EXPECT_EQ(solve_level(board_from_cells(CLASSICAL)).positions, 25955u);
}

TEST(Solver, TallBlocksCountAsAlikeWhateverTheirLetters) {
  Solution solution = solve_level(board_from_cells("HCCMHCCMzGGZzBBZBEEB"));
  EXPECT_EQ(solution.positions, 25955u);
  EXPECT_EQ(solution.one_cell_moves, 116);
  EXPECT_EQ(solution.piece_moves, 81);
}

struct ShortCase {
  const char* cells;
  int one_cell_moves;
  int piece_moves;
};

// The 2×2 block is solved once it stands over the exit; the downward step
// that then reports the win is not counted.
TEST(Solver, CountsMovesUpToTheBlockStandingOverTheExit) {
  const ShortCase cases[] = {
      {"ZGGzZBBzMBBHMCCHECCE", 0, 0},  // already over the exit
      {"ZGGzZBBzMCCHMCCHBEEB", 1, 1},  // one step down
      {"ZGGzZBBzMCCHMCCHEBEB", 2, 2},  // a soldier steps aside, then the block
      {"ZGGzZBBzMCCHMCCHEEBB", 3, 2},  // a soldier steps twice, one move
  };
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(c.cells);
    Solution solution = solve_level(board_from_cells(c.cells));
    EXPECT_TRUE(solution.solvable);
    EXPECT_EQ(solution.one_cell_moves, c.one_cell_moves);
    EXPECT_EQ(solution.piece_moves, c.piece_moves);
  }
}

TEST(Solver, BoardWithoutFreeCellsCannotBeSolved) {
  Solution solution = solve_level(board_from_cells("ZCCzZCCzMGGHMBBHBBBB"));
  EXPECT_FALSE(solution.solvable);
  EXPECT_EQ(solution.positions, 1u);
}

// BCCB ZCCz ZGGz BMHB EMHE: one free cell in each outer column, where a
// soldier, a tall block and a soldier slide up and down around it, 4 × 4
// positions in all. The tall block always covers row 3, so the free cells
// never meet and nothing in the middle ever moves.
TEST(Solver, FreeCellsThatNeverMeetLeaveItUnsolvable) {
  Solution solution = solve_level(board_from_cells("BCCBZCCzZGGzBMHBEMHE"));
  EXPECT_FALSE(solution.solvable);
  EXPECT_EQ(solution.positions, 16u);
}

}  // namespace
