// Playing a level with the real pointer: drags move pieces one cell along
// their main direction, and the panel's buttons take moves back, start over,
// leave and help; the board is read back from the window's pixels.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/e2e/played_game.h"
#include "tests/support/test_names.h"

namespace {

using namespace played_game;

// The first level's start, and the board after its soldier at (2, 4) has
// stepped down.
// clang-format off
const std::string FIRST_LEVEL =
    "BGGB"
    "ZCCz"
    "ZCCz"
    "MBBH"
    "MEEH";
const std::string SOLDIER_DOWN =
    "BGGB"
    "ZCCz"
    "ZCCz"
    "MEBH"
    "MBEH";
// clang-format on

// Level 11's wide block stands between two free cells, soldiers below it
// and the 2×2 block above: only a sideways drag moves it.
// clang-format off
const std::string LEVEL_11 =
    "ZCCz"
    "ZCCz"
    "EGGE"
    "MBBH"
    "MBBH";
const std::string WIDE_RIGHT =
    "ZCCz"
    "ZCCz"
    "EEGG"
    "MBBH"
    "MBBH";
const std::string WIDE_LEFT =
    "ZCCz"
    "ZCCz"
    "GGEE"
    "MBBH"
    "MBBH";
// clang-format on

struct DragCase {
  const char* name;
  int level;
  int col;  // the cell pressed
  int row;
  int dx;  // the release, in pixels from the press
  int dy;
  const std::string* board_after;
};

void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class Drag : public PlayedGame, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drag, MovesThePiecePressedOneCellAlongTheMainDirectionOfALongEnoughDrag) {
  const DragCase& c = GetParam();
  ASSERT_TRUE(open_level(c.level));
  const Spot from = cell_spot(c.col, c.row);
  drag(desktop.get(), window, from, {from.x + c.dx, from.y + c.dy});
  if (*c.board_after == level_cells(c.level)) {
    EXPECT_TRUE(keeps_showing_board(*c.board_after));
  } else {
    EXPECT_TRUE(shows_board(*c.board_after));
  }
}

INSTANTIATE_TEST_SUITE_P(
    , Drag,
    ::testing::Values(DragCase{"SoldierDown", 1, 2, 4, 0, 40, &SOLDIER_DOWN},
                      DragCase{"ThirtyOnePixelsMove", 1, 2, 4, 0, 31, &SOLDIER_DOWN},
                      DragCase{"ThirtyPixelsMoveNothing", 1, 2, 4, 0, 30, &FIRST_LEVEL},
                      DragCase{"MostlyDownwardMovesDown", 1, 2, 4, 25, 40, &SOLDIER_DOWN},
                      DragCase{"IntoAnotherPieceMovesNothing", 1, 2, 4, 40, 0, &FIRST_LEVEL},
                      DragCase{"WideBlockRight", 11, 2, 3, 40, 0, &WIDE_RIGHT},
                      DragCase{"WideBlockLeft", 11, 2, 3, -40, 0, &WIDE_LEFT},
                      DragCase{"ThirtyPixelsSidewaysMoveNothing", 11, 2, 3, 30, 0, &LEVEL_11},
                      DragCase{"ThirtyOnePixelsLeftMove", 11, 2, 3, -31, 0, &WIDE_LEFT},
                      DragCase{"MostlySidewaysMovesSideways", 11, 2, 3, 40, -30, &WIDE_RIGHT},
                      DragCase{"MostlyDownwardMovesNotSideways", 11, 2, 3, 30, 40, &LEVEL_11},
                      DragCase{"TieDownRightCountsAsSideways", 11, 2, 3, 35, 35, &WIDE_RIGHT},
                      DragCase{"TieUpLeftCountsAsSideways", 11, 2, 3, -35, -35, &WIDE_LEFT}),
    NamedByParam{});

// The first level, open at its start.
class FirstLevel : public PlayedGame {
 protected:
  void SetUp() override {
    PlayedGame::SetUp();
    ASSERT_TRUE(open_level(1));
    ASSERT_TRUE(shows_board(FIRST_LEVEL));
  }
};

TEST_F(FirstLevel, ADragMayStartOnAFreeCellAndMovesThePieceSelectedBefore) {
  click_at(cell_spot(2, 4));  // selects the soldier, moves nothing
  EXPECT_TRUE(keeps_showing_board(FIRST_LEVEL));
  drag_piece(3, 5, 0, 1);  // from the free cell below the other soldier
  EXPECT_TRUE(shows_board(SOLDIER_DOWN));
}

TEST_F(FirstLevel, UndoTakesBackTheLastMoveOnly) {
  drag_piece(2, 4, 0, 1);
  ASSERT_TRUE(shows_board(SOLDIER_DOWN));
  drag_piece(3, 4, -1, 0);
  // clang-format off
  ASSERT_TRUE(shows_board("BGGB"
                          "ZCCz"
                          "ZCCz"
                          "MBEH"
                          "MBEH"));
  // clang-format on
  click_at(UNDO_SPOT);
  EXPECT_TRUE(shows_board(SOLDIER_DOWN));
  click_at(UNDO_SPOT);
  EXPECT_TRUE(keeps_showing_board(SOLDIER_DOWN));
}

TEST_F(FirstLevel, UndoBeforeAnyMoveChangesNothing) {
  click_at(UNDO_SPOT);
  EXPECT_TRUE(keeps_showing(puzzle_screen(1)));
}

TEST_F(FirstLevel, ResetBringsBackTheStart) {
  drag_piece(2, 4, 0, 1);
  ASSERT_TRUE(shows_board(SOLDIER_DOWN));
  drag_piece(3, 4, -1, 0);
  drag_piece(2, 5, 1, 0);
  // clang-format off
  ASSERT_TRUE(shows_board("BGGB"
                          "ZCCz"
                          "ZCCz"
                          "MBEH"
                          "MEBH"));
  // clang-format on
  click_at(RESET_SPOT);
  EXPECT_TRUE(shows(puzzle_screen(1)));
  // Nothing is left to take back.
  click_at(UNDO_SPOT);
  EXPECT_TRUE(keeps_showing(puzzle_screen(1)));
}

TEST_F(FirstLevel, LeavingByTheMapAndChoosingItAgainStartsItAfresh) {
  drag_piece(2, 4, 0, 1);
  ASSERT_TRUE(shows_board(SOLDIER_DOWN));
  click_at(MAP_SPOT);
  ASSERT_TRUE(shows(picture("MAPMENU")));
  click_at(level_spot(1));
  EXPECT_TRUE(shows(puzzle_screen(1)));
  // Nor is the move of before taken back by undo.
  click_at(UNDO_SPOT);
  EXPECT_TRUE(keeps_showing(puzzle_screen(1)));
}

TEST_F(FirstLevel, HelpOpensItsDialogAndTheBoardStaysAsItWas) {
  drag_piece(2, 4, 0, 1);
  ASSERT_TRUE(shows_board(SOLDIER_DOWN));
  // The press opens the dialog; the player lets go while it shows.
  press_button(desktop.get(), window, HELP_SPOT.x, HELP_SPOT.y);
  std::optional<Window> dialog = wait_for_client_titled(desktop.get(), HELP_TITLE, WINDOW_TIMEOUT);
  release_button(desktop.get(), window, HELP_SPOT.x, HELP_SPOT.y);
  ASSERT_TRUE(dialog.has_value()) << "no window titled " << HELP_TITLE;
  ASSERT_TRUE(eventually([&] { return focused_window(desktop.get()) == *dialog; }, WINDOW_TIMEOUT));
  tap_key(desktop.get(), "Return");
  ASSERT_TRUE(wait_until_no_window_titled(desktop.get(), HELP_TITLE, WINDOW_TIMEOUT));
  EXPECT_TRUE(shows_board(SOLDIER_DOWN));
  drag_piece(2, 5, 0, -1);
  EXPECT_TRUE(shows_board(FIRST_LEVEL));
}

TEST_F(FirstLevel, ADragReleasedOutsideTheWindowMovesNothing) {
  const Spot soldier = cell_spot(2, 4);
  press_button(desktop.get(), window, soldier.x, soldier.y);
  for (int y : {260, 300, 340, 349, 360}) move_pointer(desktop.get(), window, soldier.x, y);
  release_button(desktop.get(), window, soldier.x, 400);
  EXPECT_TRUE(keeps_showing_board(FIRST_LEVEL));
  // The next drag moves the soldier as ever.
  drag_piece(2, 4, 0, 1);
  EXPECT_TRUE(shows_board(SOLDIER_DOWN));
}

}  // namespace
