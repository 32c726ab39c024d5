/*
 * Checks find_piece(), which looks up the first cell holding a given code. The scan runs column by
 * column from the left and from top to bottom within a column, takes in the wall ring around the
 * interior, and yields the corner (0, 0) when no cell matches. Boards are written as twenty
 * letters into the global game state, which is therefore reset before each test.
 */
#include "puzzle/board.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/board_letters.h"
#include "tests/support/test_names.h"

namespace {

// clang-format off
constexpr std::string_view EXAMPLE_BOARD = "ZCCz" "ZCCz" "MGGH" "MBBH" "BEEB";
// clang-format on

struct FindCase {
  const char* name;
  std::string_view board;
  CellCode code;
  // Column first, then row, with the ring as column 0 and row 0: the first G of the third group,
  // "MGGH", is at {2, 3}.
  CellPos expected;
};

// Test names carry the case; this keeps gtest from printing its bytes.
void PrintTo(const FindCase& c, std::ostream* out) { *out << c.name; }

class FindPiece : public testing::TestWithParam<FindCase> {
 protected:
  // The board is global, and a code left in the ring by another test could be found first.
  void SetUp() override { reset_game_state(); }
};

TEST_P(FindPiece, YieldsFirstCellInColumnOrder) {
  const FindCase& c = GetParam();
  set_board(c.board);
  EXPECT_EQ(find_piece(c.code), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, FindPiece,
    testing::Values(
        FindCase{"BlockOnExample", EXAMPLE_BOARD, PIECE_CC, {2, 1}},
        FindCase{"WideOnExample", EXAMPLE_BOARD, PIECE_GY, {2, 3}},
        FindCase{"TallZfOnExample", EXAMPLE_BOARD, PIECE_ZF, {1, 1}},
        FindCase{"TallZyOnExample", EXAMPLE_BOARD, PIECE_ZY, {4, 1}},
        FindCase{"TallMcOnExample", EXAMPLE_BOARD, PIECE_MC, {1, 3}},
        FindCase{"TallHzOnExample", EXAMPLE_BOARD, PIECE_HZ, {4, 3}},
        FindCase{"FreeCellOnExample", EXAMPLE_BOARD, CELL_EMPTY, {2, 5}},
        FindCase{"AbsentCodeYieldsCorner", "ZCCz" "ZCCz" "MGGE" "MBBE" "BEEB", PIECE_HZ, {0, 0}},
        FindCase{"CodeNoCellHoldsYieldsCorner", EXAMPLE_BOARD, 9, {0, 0}},
        FindCase{"WallIsTheCornerItself", EXAMPLE_BOARD, CELL_WALL, {0, 0}},
        // Row order would yield (3, 1); the scan takes the leftmost column first.
        FindCase{"RepeatedCodeLeftmostColumnWins", "EECE" "EEEE" "ECEE" "EEEE" "EEEE", PIECE_CC,
                 {2, 3}},
        FindCase{"RepeatedCodeInOneColumnTopmostWins", "EEEE" "EEEE" "EHEE" "EEEE" "EHEE",
                 PIECE_HZ, {2, 3}}),
    NamedByParam{});
// clang-format on

TEST(FindPiece, SeesCodesWrittenIntoTheRing) {
  // A plain TEST has no fixture to reset the state for it.
  reset_game_state();
  // clang-format off
  set_board("EEEE" "EEEE" "EEEE" "EEEE" "EEEG");
  // clang-format on
  game_state.Board[cell_index(5, 6)] = PIECE_GY;
  game_state.Board[cell_index(0, 4)] = PIECE_GY;
  // Three cells hold the code: (4, 5) from the letters, (5, 6) and (0, 4). Column 0 is scanned
  // first.
  EXPECT_EQ(find_piece(PIECE_GY), (CellPos{0, 4}));
}

}  // namespace
