#include "tools/levelcheck/solver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "puzzle/level_file.h"
#include "puzzle/moves.h"
#include "puzzle/pieces.h"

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

TEST(Solver, SameFiguresWhateverTheTallBlocksLettersOrTheMirrorImage) {
  const char* const layouts[] = {
      "HCCMHCCMzGGZzBBZBEEB",  // the tall blocks' letters swapped about
      "zCCZzCCZHGGMHBBMBEEB",  // the mirror image
  };
  for (const char* cells : layouts) {
    SCOPED_TRACE(cells);
    Solution solution = solve_level(board_from_cells(cells));
    EXPECT_EQ(solution.positions, 25955u);
    EXPECT_EQ(solution.one_cell_moves, 116);
    EXPECT_EQ(solution.piece_moves, 81);
  }
}

// BCCB ECCE BGGB ZMHz ZMHz is its own mirror image, so a piece's step to
// the left and its twin's step to the right lead to one position; the count
// of moves must still know which piece moved last.
TEST(Solver, FollowsThePieceThatMovedLastAcrossMirrorImages) {
  Solution solution = solve_level(board_from_cells("BCCBECCEBGGBZMHzZMHz"));
  EXPECT_EQ(solution.one_cell_moves, 47);
  EXPECT_EQ(solution.piece_moves, 33);
}

// Lopsided layouts whose mirror images lie out of reach: only the positions
// on their own side count.
TEST(Solver, CountsNoMirrorImagesThatCannotBeReached) {
  Solution solvable = solve_level(board_from_cells("BBBMGGZMCCZzCCHzEEHB"));
  EXPECT_EQ(solvable.positions, 248u);
  EXPECT_EQ(solvable.one_cell_moves, 18);
  EXPECT_EQ(solvable.piece_moves, 14);
  Solution unsolvable = solve_level(board_from_cells("BBBBZCCzZCCzMHGGMHEE"));
  EXPECT_FALSE(unsolvable.solvable);
  EXPECT_EQ(unsolvable.positions, 9u);
}

// The shipped levels lie in two components that several levels share; the
// levels answered together get what each gets on its own. Mixed in: a level
// alone in its component and an unsolvable one.
TEST(Solver, LevelsSolvedTogetherGetTheirOwnAnswers) {
  std::vector<Board> starts;
  for (int level = 1; level <= 12; ++level) {
    std::optional<LevelText> text =
        read_level_file(std::string(VENNORK_SOURCE_DIR) + "/" + level_path(level));
    ASSERT_TRUE(text) << "level " << level;
    starts.push_back(board_from_cells(text->cells));
  }
  starts.insert(starts.begin() + 5, board_from_cells("BBBMGGZMCCZzCCHzEEHB"));
  starts.insert(starts.begin() + 2, board_from_cells("BCCBZCCzZGGzBMHBEMHE"));
  starts.push_back(board_from_cells(CLASSICAL));
  const std::vector<Solution> together = solve_levels(starts);
  ASSERT_EQ(together.size(), starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "start " << i);
    const Solution alone = solve_level(starts[i]);
    EXPECT_EQ(together[i].solvable, alone.solvable);
    EXPECT_EQ(together[i].one_cell_moves, alone.one_cell_moves);
    EXPECT_EQ(together[i].piece_moves, alone.piece_moves);
    EXPECT_EQ(together[i].positions, alone.positions);
  }
  EXPECT_EQ(together.back().piece_moves, 81);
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
      {"ZGGzZBBzMCCHMCCHEBBE", 3, 3},  // two soldiers step aside, a move each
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

// Plays the steps as the player's drags do, from the start: a press on each
// step's cell, then one cell its way. True when every step moved and the last
// left the 2×2 block where the next downward step wins.
::testing::AssertionResult wins_after(const char* cells, const std::vector<SolutionStep>& steps) {
  game_state.Board = board_from_cells(cells);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const SolutionStep& step = steps[i];
    const int pressed = selection_at(game_state.Board, step.cell);
    if (pressed != step.selection) {
      return ::testing::AssertionFailure()
             << "step " << i << ": a press on (" << step.cell.col << ", " << step.cell.row
             << ") selects " << pressed << ", not " << step.selection;
    }
    const Board before = game_state.Board;
    game_state.Selection = pressed;
    move_piece(pressed, step.dx, step.dy);
    if (game_state.Board == before) {
      return ::testing::AssertionFailure()
             << "step " << i << " (" << step.dx << ", " << step.dy << ") moves nothing";
    }
  }
  if (find_piece(PIECE_CC) != CellPos{2, 4}) {
    return ::testing::AssertionFailure() << "the 2×2 block ends at (" << find_piece(PIECE_CC).col
                                         << ", " << find_piece(PIECE_CC).row << ")";
  }
  game_state.Selection = PIECE_CC;
  if (!move_piece(PIECE_CC, 0, 1)) return ::testing::AssertionFailure() << "no win report";
  return ::testing::AssertionSuccess();
}

TEST(SolutionSteps, LeadFromTheStartToTheWinInTheFewestOneCellMoves) {
  const char* const layouts[] = {
      CLASSICAL,
      "zCCZzCCZHGGMHBBMBEEB",  // the classical layout's mirror image
      "BCCBECCEBGGBZMHzZMHz",  // its own mirror image
      "BBBMGGZMCCZzCCHzEEHB",  // its mirror image out of reach
      "ZGGzZBBzMCCHMCCHEBEB",  // a soldier steps aside, then the block
      "ZGGzZBBzMCCHMCCHEEBB",  // a soldier steps twice
  };
  for (const char* cells : layouts) {
    SCOPED_TRACE(cells);
    const int fewest = solve_level(board_from_cells(cells)).one_cell_moves;
    const std::vector<SolutionStep> steps = solution_steps(board_from_cells(cells));
    EXPECT_EQ(static_cast<int>(steps.size()), fewest);
    EXPECT_TRUE(wins_after(cells, steps));
  }
}

TEST(SolutionSteps, OfTheFirstShippedLevelAreItsThirteenMoves) {
  constexpr const char* FIRST_LEVEL = "BGGBZCCzZCCzMBBHMEEH";
  const std::vector<SolutionStep> steps = solution_steps(board_from_cells(FIRST_LEVEL));
  EXPECT_EQ(steps.size(), 13u);
  EXPECT_TRUE(wins_after(FIRST_LEVEL, steps));
}

TEST(SolutionSteps, StepASoldierByItsOwnCell) {
  // The soldier at (2, 5) steps left; then the block steps down.
  const std::vector<SolutionStep> steps = solution_steps(board_from_cells("ZGGzZBBzMCCHMCCHEBEB"));
  const std::vector<SolutionStep> expected = {{25, {2, 5}, -1, 0}, {PIECE_CC, {2, 3}, 0, 1}};
  EXPECT_EQ(steps, expected);
}

TEST(SolutionSteps, AreNoneWhenTheBlockStandsOverTheExitOrNeverCanReachIt) {
  EXPECT_TRUE(solution_steps(board_from_cells("ZGGzZBBzMCCHMCCHECCE")).empty());
  EXPECT_TRUE(solution_steps(board_from_cells("BBBBZCCzZCCzMHGGMHEE")).empty());
  EXPECT_TRUE(solution_steps(board_from_cells("ZCCzZCCzMGGHMBBHBBBB")).empty());
}

}  // namespace
