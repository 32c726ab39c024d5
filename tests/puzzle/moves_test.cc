/*
 * Checks the sliding rules of move_piece() and their reversal by undo_last_move() on boards
 * written as twenty letters. A test sets the board, drag() stores a selection and takes one step
 * with it, and the board, Selection and LastMove are then compared. A step returns true just for
 * the win, when the 2×2 block steps down at the exit. Malformed boards and odd selections follow,
 * where the wall ring has to stay whole. The undo tests build on the state a step leaves: undo
 * reads Selection and LastMove and records its own step in turn.
 */
#include "puzzle/moves.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "puzzle/board.h"
#include "tests/support/board_letters.h"
#include "tests/support/test_names.h"

namespace {

// Bytes behind the board that read as CELL_EMPTY if taken for cells: the level
// name's first twelve bytes are three little-endian 1s and level 1 is chosen.
constexpr char LURING_LEVEL_NAME[LEVEL_NAME_SIZE] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// Surrounds each test with the same check: whatever was moved, the ring and the values behind the
// board must come out unchanged.
class Moves : public testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    // Has to follow the reset, which would clear the name again.
    std::memcpy(game_state.LevelName, LURING_LEVEL_NAME, LEVEL_NAME_SIZE);
    game_state.CurrentLevel = 1;
  }

  void TearDown() override {
    // Runs after each test of this fixture and those derived from it, so a test that writes into
    // the ring itself must restore the walls before it ends.
    EXPECT_TRUE(ring_is_wall());
    EXPECT_EQ(std::memcmp(game_state.LevelName, LURING_LEVEL_NAME, LEVEL_NAME_SIZE), 0);
    EXPECT_EQ(game_state.CurrentLevel, 1);
  }

  // Stores the selection as well as passing it on, because move_piece() moves Selection along with
  // a soldier and undo_last_move() later takes the piece from there.
  static bool drag(int selection, Step step) {
    game_state.Selection = selection;
    return move_piece(selection, step.dx, step.dy);
  }
};

struct MoveCase {
  const char* name;
  std::string_view before;
  // A named piece is selected by its code, a soldier by its cell as column * 10 + row: 13 is the
  // soldier in column 1, row 3.
  int selection;
  Step step;
  std::string_view after;
  // Differs from the selection before just for a soldier that moved: its cell is its name, so a
  // step right turns 13 into 23 and a step down turns 43 into 44.
  int selection_after;
  // Down is 1, up -1, right 2 and left -2, so negating the value gives the opposite step.
  int last_move_after;
};

// Test names carry the case; this keeps gtest from printing its bytes.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

// A refused step: nothing changes.
MoveCase refused(const char* name, std::string_view board, int selection, Step step) {
  // The same board and selection are expected afterwards, and LastMove as the fixture's reset left
  // it.
  return {name, board, selection, step, board, selection, NO_LAST_MOVE};
}

class MovePiece : public Moves, public testing::WithParamInterface<MoveCase> {};

// Moved or refused, no step here is a win, so the return value is false throughout and does not
// tell whether the piece moved. The board and LastMove show that.
TEST_P(MovePiece, MovesIntoFreeCellsOnly) {
  const MoveCase& c = GetParam();
  set_board(c.before);
  EXPECT_FALSE(drag(c.selection, c.step));
  EXPECT_EQ(board_interior(), c.after);
  EXPECT_EQ(game_state.Selection, c.selection_after);
  EXPECT_EQ(game_state.LastMove, c.last_move_after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TallBlocks, MovePiece,
    testing::Values(
        MoveCase{"Right", "ZEBB" "ZEBB" "BBBB" "BBBB" "BBBB", PIECE_ZF, STEP_RIGHT,
                 "EZBB" "EZBB" "BBBB" "BBBB" "BBBB", PIECE_ZF, 2},
        refused("RightHalfBlocked", "ZEBB" "ZBBB" "BBBB" "BBBB" "BBBB", PIECE_ZF, STEP_RIGHT),
        MoveCase{"Left", "EzBB" "EzBB" "BBBB" "BBBB" "BBBB", PIECE_ZY, STEP_LEFT,
                 "zEBB" "zEBB" "BBBB" "BBBB" "BBBB", PIECE_ZY, -2},
        refused("LeftIntoWall", "MEBB" "MEBB" "BBBB" "BBBB" "BBBB", PIECE_MC, STEP_LEFT),
        MoveCase{"Down", "BBBB" "BBBB" "HBBB" "HBBB" "EBBB", PIECE_HZ, STEP_DOWN,
                 "BBBB" "BBBB" "EBBB" "HBBB" "HBBB", PIECE_HZ, 1},
        refused("DownIntoWall", "BBBB" "BBBB" "BBBB" "ZBBB" "ZBBB", PIECE_ZF, STEP_DOWN),
        MoveCase{"Up", "BEBB" "BMBB" "BMBB" "BBBB" "BBBB", PIECE_MC, STEP_UP,
                 "BMBB" "BMBB" "BEBB" "BBBB" "BBBB", PIECE_MC, -1},
        refused("UpIntoWall", "BBzB" "BBzB" "BBEB" "BBBB" "BBBB", PIECE_ZY, STEP_UP),
        refused("IntoASoldier", "BBBB" "BBBB" "HBBB" "HBBB" "BBBB", PIECE_HZ, STEP_DOWN),
        MoveCase{"OnlyTheSelectedOneOfFour", "ZEzH" "ZEzH" "MEBB" "MEBB" "BBBB", PIECE_ZY,
                 STEP_LEFT,
                 "ZzEH" "ZzEH" "MEBB" "MEBB" "BBBB", PIECE_ZY, -2}),
    NamedByParam{});
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WideBlock, MovePiece,
    testing::Values(
        MoveCase{"Up", "BBBB" "BEEB" "BGGB" "BBBB" "BBBB", PIECE_GY, STEP_UP,
                 "BBBB" "BGGB" "BEEB" "BBBB" "BBBB", PIECE_GY, -1},
        MoveCase{"Down", "BBBB" "BBBB" "BGGB" "BEEB" "BBBB", PIECE_GY, STEP_DOWN,
                 "BBBB" "BBBB" "BEEB" "BGGB" "BBBB", PIECE_GY, 1},
        refused("DownHalfBlocked", "BBBB" "BBBB" "BGGB" "BEBB" "BBBB", PIECE_GY, STEP_DOWN),
        refused("UpIntoWall", "GGBB" "EEBB" "BBBB" "BBBB" "BBBB", PIECE_GY, STEP_UP),
        MoveCase{"Right", "BBBB" "GGEB" "BBBB" "BBBB" "BBBB", PIECE_GY, STEP_RIGHT,
                 "BBBB" "EGGB" "BBBB" "BBBB" "BBBB", PIECE_GY, 2},
        MoveCase{"Left", "BBBB" "BEGG" "BBBB" "BBBB" "BBBB", PIECE_GY, STEP_LEFT,
                 "BBBB" "BGGE" "BBBB" "BBBB" "BBBB", PIECE_GY, -2},
        refused("RightIntoWall", "BBBB" "EBGG" "BBBB" "BBBB" "BBBB", PIECE_GY, STEP_RIGHT),
        refused("LeftIntoAPiece", "BBBB" "ZGGE" "ZBBB" "BBBB" "BBBB", PIECE_GY, STEP_LEFT)),
    NamedByParam{});
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TwoByTwoBlock, MovePiece,
    testing::Values(
        MoveCase{"Right", "CCEB" "CCEB" "BBBB" "BBBB" "BBBB", PIECE_CC, STEP_RIGHT,
                 "ECCB" "ECCB" "BBBB" "BBBB" "BBBB", PIECE_CC, 2},
        refused("RightHalfBlocked", "CCEB" "CCBB" "BBBB" "BBBB" "BBBB", PIECE_CC, STEP_RIGHT),
        MoveCase{"Left", "BECC" "BECC" "BBBB" "BBBB" "BBBB", PIECE_CC, STEP_LEFT,
                 "BCCE" "BCCE" "BBBB" "BBBB" "BBBB", PIECE_CC, -2},
        MoveCase{"Up", "BEEB" "BCCB" "BCCB" "BBBB" "BBBB", PIECE_CC, STEP_UP,
                 "BCCB" "BCCB" "BEEB" "BBBB" "BBBB", PIECE_CC, -1},
        refused("UpIntoWall", "BCCB" "BCCB" "BEEB" "BBBB" "BBBB", PIECE_CC, STEP_UP),
        MoveCase{"Down", "CCBB" "CCBB" "EEBB" "BBBB" "BBBB", PIECE_CC, STEP_DOWN,
                 "EEBB" "CCBB" "CCBB" "BBBB" "BBBB", PIECE_CC, 1},
        MoveCase{"DownOntoTheExit", "BBBB" "BBBB" "BCCB" "BCCB" "BEEB", PIECE_CC, STEP_DOWN,
                 "BBBB" "BBBB" "BEEB" "BCCB" "BCCB", PIECE_CC, 1},
        refused("DownBesideTheExitOnTheLeft", "BBBB" "BBBB" "BBBB" "CCBB" "CCBB", PIECE_CC,
                STEP_DOWN),
        refused("DownBesideTheExitOnTheRight", "BBBB" "BBBB" "BBBB" "BBCC" "BBCC", PIECE_CC,
                STEP_DOWN),
        MoveCase{"LeftFromTheExit", "BBBB" "BBBB" "BBBB" "ECCB" "ECCB", PIECE_CC, STEP_LEFT,
                 "BBBB" "BBBB" "BBBB" "CCEB" "CCEB", PIECE_CC, -2},
        MoveCase{"RightFromTheExit", "BBBB" "BBBB" "BBBB" "BCCE" "BCCE", PIECE_CC, STEP_RIGHT,
                 "BBBB" "BBBB" "BBBB" "BECC" "BECC", PIECE_CC, 2},
        MoveCase{"UpFromTheExit", "BBBB" "BBBB" "BEEB" "BCCB" "BCCB", PIECE_CC, STEP_UP,
                 "BBBB" "BBBB" "BCCB" "BCCB" "BEEB", PIECE_CC, -1}),
    NamedByParam{});
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Soldiers, MovePiece,
    testing::Values(
        MoveCase{"RightSelectionFollows", "BBBB" "BBBB" "BEEB" "BBBB" "BBBB", 13, STEP_RIGHT,
                 "BBBB" "BBBB" "EBEB" "BBBB" "BBBB", 23, 2},
        MoveCase{"LeftSelectionFollows", "BBBB" "BBBB" "BEEB" "BBBB" "BBBB", 43, STEP_LEFT,
                 "BBBB" "BBBB" "BEBE" "BBBB" "BBBB", 33, -2},
        MoveCase{"UpSelectionFollows", "BEBB" "BBBB" "BBBB" "BBBB" "BBBB", 22, STEP_UP,
                 "BBBB" "BEBB" "BBBB" "BBBB" "BBBB", 21, -1},
        MoveCase{"DownSelectionFollows", "BBBB" "BBBB" "BBBB" "BBBE" "BBBB", 43, STEP_DOWN,
                 "BBBB" "BBBB" "BBBE" "BBBB" "BBBB", 44, 1},
        refused("DownFromRowFive", "EEEE" "EEEE" "EEEE" "EEEE" "BEEE", 15, STEP_DOWN),
        refused("DownAboveTheExit", "EEEE" "EEEE" "EEEE" "EEEE" "EBEE", 25, STEP_DOWN),
        refused("RightIntoWall", "EEEB" "EEEE" "EEEE" "EEEE" "EEEE", 41, STEP_RIGHT),
        refused("IntoAPiece", "BBBB" "BBBB" "BCCB" "BCCB" "BBBB", 13, STEP_RIGHT)),
    NamedByParam{});
// clang-format on

TEST_F(Moves, SoldierDraggedTwiceMovesOnFromItsNewCell) {
  // clang-format off
  set_board("BBBB" "BBBB" "BEEB" "BBBB" "BBBB");
  // clang-format on
  drag(13, STEP_RIGHT);
  // The soldier no longer answers to 13: that cell is free now and the first step left 23 in
  // Selection. The second step makes it 33.
  drag(game_state.Selection, STEP_RIGHT);
  // clang-format off
  EXPECT_EQ(board_interior(), "BBBB" "BBBB" "EEBB" "BBBB" "BBBB");
  // clang-format on
  EXPECT_EQ(game_state.Selection, 33);
  // Holds just the latest step and not the sum of both: 2 stands for one step right.
  EXPECT_EQ(game_state.LastMove, 2);
}

TEST_F(Moves, RefusedStepKeepsTheRecordedMove) {
  // clang-format off
  set_board("BBBB" "BBBB" "HBBB" "HBBB" "BBBB");
  // clang-format on
  game_state.LastMove = -1;
  // The tall piece covers rows 3 and 4 and a soldier stands below it in row 5.
  EXPECT_FALSE(drag(PIECE_HZ, STEP_DOWN));
  EXPECT_EQ(game_state.LastMove, -1);
}

// The winning step reports the win without moving anything, so the block still stands at the exit
// and a second attempt gives the same answer.
TEST_F(Moves, BlockAtTheExitReportsTheWinOnEveryDownStep) {
  // clang-format off
  constexpr std::string_view AT_EXIT = "BEEB" "BBBB" "BBBB" "BCCB" "BCCB";
  // clang-format on
  set_board(AT_EXIT);
  // A value no down step records, so a win that wrote 1 here would show.
  game_state.LastMove = -2;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE("down step " + std::to_string(attempt));
    EXPECT_TRUE(drag(PIECE_CC, STEP_DOWN));
    EXPECT_EQ(board_interior(), AT_EXIT);
    EXPECT_EQ(game_state.Selection, PIECE_CC);
    EXPECT_EQ(game_state.LastMove, -2);
  }
}

// Stepping from rows 3 and 4 onto rows 4 and 5 is still an ordinary move that returns false; the
// win takes one more step down from there.
TEST_F(Moves, BlockReachingTheExitWinsOnTheNextDownStep) {
  // clang-format off
  set_board("BBBB" "BBBB" "BCCB" "BCCB" "BEEB");
  // clang-format on
  EXPECT_FALSE(drag(PIECE_CC, STEP_DOWN));
  EXPECT_EQ(game_state.LastMove, 1);
  EXPECT_TRUE(drag(PIECE_CC, STEP_DOWN));
}

// Other pieces whose anchor stands where the winning block would step down
// like any piece.
TEST_F(Moves, OnlyTheBlockWinsAtTheExit) {
  // In each board the selected piece has its anchor, its top left cell, at (2, 4), just as the
  // winning block has.
  struct AtTheExit {
    std::string_view board;
    int selection;
  };
  const AtTheExit cases[] = {
      // clang-format off
      {"BBBB" "BBBB" "BBBB" "BZBB" "BZBB", PIECE_ZF},
      {"BBBB" "BBBB" "BBBB" "BGGB" "BEEB", PIECE_GY},
      {"BBBB" "BBBB" "BBBB" "BBBB" "BBBB", 24},
  };
  // clang-format on
  for (const AtTheExit& c : cases) {
    set_board(c.board);
    // Just the return value is checked, since the wide piece has free cells below it and does
    // move, while the other two are blocked.
    EXPECT_FALSE(drag(c.selection, STEP_DOWN)) << "selection " << c.selection;
  }
}

// 1, 8, 9 and 10 are no selection; neither are soldier cells off the interior.
TEST_F(Moves, SelectionsOutsideTheTableMoveNothing) {
  // clang-format off
  constexpr std::string_view OPEN_BOARD = "EEEE" "EBEE" "EEEE" "EEEE" "EEEE";
  // clang-format on
  for (int selection : {0, 1, 8, 9, 10, -1, -13, 16, 19, 20, 46, 50, 51, 99, 1000}) {
    // Cell numbers such as 16, 20 and 51 name places in row 6, row 0 and column 5, outside the
    // interior. Nearly the whole board is free, so a selection wrongly taken for a soldier would
    // have room to move.
    for (Step step : ALL_STEPS) {
      SCOPED_TRACE("selection " + std::to_string(selection) + ", step (" + std::to_string(step.dx) +
                   ", " + std::to_string(step.dy) + ")");
      // Set anew for each step, so that one wrong move does not spoil the checks that follow.
      set_board(OPEN_BOARD);
      EXPECT_FALSE(drag(selection, step));
      EXPECT_EQ(board_interior(), OPEN_BOARD);
      EXPECT_EQ(game_state.Selection, selection);
      EXPECT_EQ(game_state.LastMove, NO_LAST_MOVE);
    }
  }
}

// A malformed level file can leave a named piece missing (find_piece yields
// the corner) or short of its shape: the rules then reach past the edge,
// where nothing is free, whatever the bytes beyond the board hold.
TEST_F(Moves, MissingNamedPieceNeverMoves) {
  // clang-format off
  constexpr std::string_view ALL_FREE = "EEEE" "EEEE" "EEEE" "EEEE" "EEEE";
  // clang-format on
  for (int code = PIECE_CC; code <= PIECE_HZ; ++code) {
    // Relies on the codes from PIECE_CC to PIECE_HZ following one another without a gap.
    for (Step step : ALL_STEPS) {
      SCOPED_TRACE("code " + std::to_string(code));
      set_board(ALL_FREE);
      // The board holds no piece, so find_piece() gives the corner (0, 0). With the whole interior
      // free, a step taken from there could leave a mark.
      EXPECT_FALSE(drag(code, step));
      EXPECT_EQ(board_interior(), ALL_FREE);
      EXPECT_EQ(game_state.LastMove, NO_LAST_MOVE);
    }
  }
}

// The rules take a piece's shape from its code and not from the cells it really fills. A tall
// piece at (2, 5) is taken to reach row 6, so a step up would free that ring cell and is refused.
// In the last case the single cell at (1, 2) counts as rows 2 and 3: the step down fills row 4 and
// frees row 2, and the piece seems to jump two rows.
INSTANTIATE_TEST_SUITE_P(ShortOfShape, MovePiece,
                         testing::Values(
                             // The cells right of column 4 past the ring would be the level name
                             // and the level number, both reading as free.
                             // clang-format off
        refused("WideAgainstTheRightEdge", "EEEE" "EEEE" "EEEG" "EEEE" "EEEE", PIECE_GY,
                STEP_RIGHT),
        refused("BlockAgainstTheRightEdge", "EEEC" "EEEE" "EEEE" "EEEE" "EEEE", PIECE_CC,
                STEP_RIGHT),
        refused("BlockInRowTwoAgainstTheRightEdge", "EEEE" "EEEC" "EEEE" "EEEE" "EEEE", PIECE_CC,
                STEP_RIGHT),
        // Each would free a cell of the ring: the exit, or the right wall.
        refused("TallAtTheBottomUp", "EEEE" "EEEE" "EEEE" "EEEE" "EZEE", PIECE_ZF, STEP_UP),
        refused("BlockAtTheBottomUp", "EEEE" "EEEE" "EEEE" "EEEE" "ECEE", PIECE_CC, STEP_UP),
        refused("WideAtTheRightEdgeLeft", "EEEE" "EEEG" "EEEE" "EEEE" "EEEE", PIECE_GY, STEP_LEFT),
        refused("BlockAtTheRightEdgeLeft", "EEEE" "EEEC" "EEEE" "EEEE" "EEEE", PIECE_CC, STEP_LEFT),
        MoveCase{"SingleCellTallMovesDown", "EEEE" "ZEEE" "EEEE" "EEEE" "EEEE", PIECE_ZF, STEP_DOWN,
                 "EEEE" "EEEE" "EEEE" "ZEEE" "EEEE", PIECE_ZF, 1}),
    NamedByParam{});
// clang-format on

TEST_F(Moves, PieceInTheRingNeverLeavesPastTheEdge) {
  // clang-format off
  set_board("EEEE" "EEEE" "EEEE" "EEEE" "EEEE");
  // clang-format on
  game_state.Board[cell_index(5, 6)] = PIECE_HZ;
  // With the cell above free, the target no longer blocks the step. It has to be refused because
  // the tall piece's lower half would lie in row 7, past the last row.
  game_state.Board[cell_index(5, 5)] = CELL_EMPTY;
  EXPECT_FALSE(drag(PIECE_HZ, STEP_UP));
  EXPECT_EQ(game_state.Board[cell_index(5, 5)], CELL_EMPTY);
  EXPECT_EQ(game_state.Board[cell_index(5, 6)], PIECE_HZ);
  EXPECT_EQ(game_state.LastMove, NO_LAST_MOVE);
  // The walls go back before the test ends, since TearDown() expects a whole ring.
  game_state.Board[cell_index(5, 6)] = CELL_WALL;
  game_state.Board[cell_index(5, 5)] = CELL_WALL;
}

// Tries each selection from 0 to 50 with each step on boards whose pieces lack their proper shape.
// What moves is left open here; the ring must survive both the step and its undo.
TEST_F(Moves, MalformedBoardsKeepTheRingForEverySelectionAndStep) {
  constexpr std::string_view MALFORMED[] = {
      // clang-format off
      "EEEE" "EEEE" "EEEE" "EEEE" "EEEE",  // no pieces at all
      "CEEC" "EEEE" "GEEG" "EEEE" "ZzMH",  // every named piece a single cell, some twice
      "CCEE" "CEEE" "EEGG" "EEEG" "ZEEz",  // an L of the block, a wide block of three
      "EEEC" "EEEE" "EEEE" "EEEG" "EEEH",  // pieces against the right edge
      "HEEE" "EEEE" "EEEE" "EEEE" "EEEC",  // and in the corners
  };
  // clang-format on
  for (std::string_view board : MALFORMED) {
    for (int selection = 0; selection <= 50; ++selection) {
      for (Step step : ALL_STEPS) {
        // Board and LastMove are set afresh for each try, as the step and the undo before it may
        // have changed both.
        set_board(board);
        game_state.LastMove = NO_LAST_MOVE;
        drag(selection, step);
        ASSERT_TRUE(ring_is_wall()) << board << ", selection " << selection;
        // If the drag was refused, LastMove still says that there was no move, and the undo then
        // just clears the selection.
        undo_last_move();
        ASSERT_TRUE(ring_is_wall()) << board << ", selection " << selection << ", undone";
      }
    }
  }
}

struct UndoCase {
  const char* name;
  int last_move;
  std::string_view after;
  int last_move_after;
};

void PrintTo(const UndoCase& c, std::ostream* out) { *out << c.name; }

// LastMove is set by hand here, so the direction of the undo rests on that value alone and not on
// a step really taken.
class UndoLastMove : public Moves, public testing::WithParamInterface<UndoCase> {};

// The soldier at (2, 3) has room on every side; the undo steps against LastMove.
TEST_P(UndoLastMove, StepsAgainstTheRecordedMoveAndClearsSelection) {
  // An undo is itself a step and records itself: after 2, a step right, the soldier goes left and
  // LastMove becomes -2. Values other than 1, -1, 2 and -2 move nothing and stay as they are, but
  // the selection is cleared all the same.
  const UndoCase& c = GetParam();
  // clang-format off
  set_board("EEEE" "EEEE" "EBEE" "EEEE" "EEEE");
  // clang-format on
  game_state.Selection = 23;
  game_state.LastMove = c.last_move;
  undo_last_move();
  EXPECT_EQ(board_interior(), c.after);
  // Cleared in each case, whether the undo moved something or not; 0 means that nothing is
  // selected.
  EXPECT_EQ(game_state.Selection, 0);
  EXPECT_EQ(game_state.LastMove, c.last_move_after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    LastMoves, UndoLastMove,
    testing::Values(
        UndoCase{"AfterRightStepsLeft", 2, "EEEE" "EEEE" "BEEE" "EEEE" "EEEE", -2},
        UndoCase{"AfterLeftStepsRight", -2, "EEEE" "EEEE" "EEBE" "EEEE" "EEEE", 2},
        UndoCase{"AfterDownStepsUp", 1, "EEEE" "EBEE" "EEEE" "EEEE" "EEEE", -1},
        UndoCase{"AfterUpStepsDown", -1, "EEEE" "EEEE" "EEEE" "EBEE" "EEEE", 1},
        UndoCase{"NoMoveRecorded", NO_LAST_MOVE, "EEEE" "EEEE" "EBEE" "EEEE" "EEEE", NO_LAST_MOVE},
        UndoCase{"ZeroIsNoMove", 0, "EEEE" "EEEE" "EBEE" "EEEE" "EEEE", 0},
        UndoCase{"OtherValueIsNoMove", 3, "EEEE" "EEEE" "EBEE" "EEEE" "EEEE", 3}),
    NamedByParam{});
// clang-format on

using Undo = Moves;

TEST_F(Undo, TakesBackTheWideBlockOnceOnly) {
  // clang-format off
  constexpr std::string_view START = "BBBB" "GGEB" "BBBB" "BBBB" "BBBB";
  // clang-format on
  set_board(START);
  drag(PIECE_GY, STEP_RIGHT);
  undo_last_move();
  EXPECT_EQ(board_interior(), START);
  // The undo has recorded its own step to the left.
  EXPECT_EQ(game_state.LastMove, -2);
  EXPECT_EQ(game_state.Selection, 0);
  // Nothing is selected any more after the first undo, so this one finds no piece to move and
  // leaves LastMove at -2.
  undo_last_move();
  EXPECT_EQ(board_interior(), START);
  EXPECT_EQ(game_state.LastMove, -2);
}

TEST_F(Undo, AfterUpMovesTheTallBlockDownAgain) {
  // clang-format off
  constexpr std::string_view START = "EBBB" "ZBBB" "ZBBB" "BBBB" "BBBB";
  // clang-format on
  set_board(START);
  // Records -1, so the undo steps down and leaves 1 behind.
  drag(PIECE_ZF, STEP_UP);
  undo_last_move();
  EXPECT_EQ(board_interior(), START);
  EXPECT_EQ(game_state.LastMove, 1);
}

TEST_F(Undo, FollowsTheSoldierBack) {
  // clang-format off
  constexpr std::string_view START = "BBBB" "BBBB" "BEBB" "BBBB" "BBBB";
  // clang-format on
  set_board(START);
  // The step turns the selection from 22 into 23. The undo finds the soldier by that new number;
  // with the old one it would look at a free cell.
  drag(22, STEP_DOWN);
  undo_last_move();
  EXPECT_EQ(board_interior(), START);
  EXPECT_EQ(game_state.LastMove, -1);
}

TEST_F(Undo, MovesThePieceSelectedNow) {
  // clang-format off
  set_board("GGEB" "BBBB" "BEzB" "BEzB" "BBBB");
  // clang-format on
  drag(PIECE_GY, STEP_RIGHT);
  // LastMove keeps a direction but not the piece it belonged to. The step right was the wide
  // piece's, yet the undo moves the tall piece left, as that one is selected now, and the wide
  // piece stays where it went.
  game_state.Selection = PIECE_ZY;
  undo_last_move();
  // clang-format off
  EXPECT_EQ(board_interior(), "EGGB" "BBBB" "BzEB" "BzEB" "BBBB");
  // clang-format on
  EXPECT_EQ(game_state.LastMove, -2);
  EXPECT_EQ(game_state.Selection, 0);
}

TEST_F(Undo, WithNothingSelectedMovesNothing) {
  // clang-format off
  constexpr std::string_view START = "BBBB" "EGGB" "BBBB" "BBBB" "BBBB";
  // clang-format on
  set_board(START);
  // The wide piece has a free cell on either side, so it is the missing selection that keeps it in
  // place.
  game_state.LastMove = 2;
  undo_last_move();
  EXPECT_EQ(board_interior(), START);
  EXPECT_EQ(game_state.LastMove, 2);
  EXPECT_EQ(game_state.Selection, 0);
}

TEST_F(Undo, WhenBlockedStillClearsSelection) {
  // clang-format off
  constexpr std::string_view START = "BBBB" "BGGB" "BBBB" "BBBB" "BBBB";
  // clang-format on
  set_board(START);
  game_state.Selection = PIECE_GY;
  // The undo has to step left, where a soldier stands at (1, 2). The refused step leaves LastMove
  // at 2, but the selection is cleared even so.
  game_state.LastMove = 2;
  undo_last_move();
  EXPECT_EQ(board_interior(), START);
  EXPECT_EQ(game_state.LastMove, 2);
  EXPECT_EQ(game_state.Selection, 0);
}

TEST_F(Undo, AfterReselectingRepeatsTheUndoneMove) {
  // clang-format off
  set_board("BBBB" "GGEB" "BBBB" "BBBB" "BBBB");
  // clang-format on
  drag(PIECE_GY, STEP_RIGHT);
  undo_last_move();
  // The undo left -2 behind, so with the piece selected again the next undo steps right and acts
  // as a redo.
  game_state.Selection = PIECE_GY;
  undo_last_move();
  // clang-format off
  EXPECT_EQ(board_interior(), "BBBB" "EGGB" "BBBB" "BBBB" "BBBB");
  // clang-format on
  EXPECT_EQ(game_state.LastMove, 2);
}

TEST_F(Undo, OfAnUpStepIntoTheExitReportsNothing) {
  // clang-format off
  constexpr std::string_view AT_EXIT = "BBBB" "BBBB" "BBBB" "BCCB" "BCCB";
  // clang-format on
  set_board(AT_EXIT);
  game_state.Selection = PIECE_CC;
  // Undoing an up step means a step down, which at the exit is the winning step and moves nothing.
  // So the board and LastMove stay as they are, and just the selection is cleared.
  game_state.LastMove = -1;
  undo_last_move();
  EXPECT_EQ(board_interior(), AT_EXIT);
  EXPECT_EQ(game_state.LastMove, -1);
  EXPECT_EQ(game_state.Selection, 0);
}

}  // namespace
