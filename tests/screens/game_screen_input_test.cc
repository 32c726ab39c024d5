// The puzzle screen played through the real mouse queue: presses select
// pieces and press the panel's buttons, releases drag the selected piece,
// and a won level leads back to the level choice. Each scenario ends with a
// press on the map button, which makes the screen return.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/kit/graphics.h"
#include "platform/kit/internal/kit_lock.h"
#include "puzzle/board.h"
#include "screens/game_screen.h"
#include "screens/pictures.h"
#include "tests/screens/screen_driver.h"
#include "tests/support/board_letters.h"
#include "tests/support/scratch_dir.h"

namespace {

// A soldier in column 2, row 3 of an otherwise empty board: free to go any way.
// clang-format off
constexpr std::string_view LONE_SOLDIER = "EEEE" "EEEE" "EBEE" "EEEE" "EEEE";
// clang-format on
constexpr int SOLDIER_X = 125;  // the middle of its cell
constexpr int SOLDIER_Y = 175;

// Points on the four buttons.
const MouseEvent MAP_PRESS = left_press(375, 250);
const MouseEvent RESET_PRESS = left_press(450, 250);
const MouseEvent UNDO_PRESS = left_press(375, 175);

// LONE_SOLDIER with the soldier in another cell.
std::string soldier_at(int col, int row) {
  std::string letters(20, 'E');
  letters[(row - 1) * 4 + (col - 1)] = 'B';
  return letters;
}

class GameScreenInput : public DrivenScreen {
 protected:
  // Writes level 1 with these cells and runs the puzzle screen on it over
  // the events.
  Screen run(std::string_view cells, const std::vector<MouseEvent>& events) {
    levels_.write_level(1, std::string(cells) + "\nT1");
    queue_mouse_events(events);
    return run_game_screen(1);
  }

  // The same, with a press on the map button last; the screen must return
  // at that press and not before.
  void play(std::string_view cells, std::vector<MouseEvent> events) {
    events.push_back(MAP_PRESS);
    EXPECT_EQ(run(cells, events), SCREEN_LEVEL_SELECT);
    EXPECT_TRUE(take_queued_mouse_events().empty()) << "the screen returned before the map press";
  }

  ScratchDir levels_;
  WorkingDirectory in_levels_{levels_.path()};
};

TEST_F(GameScreenInput, PressOnAPieceSelectsIt) {
  // A tall block in column 1, soldiers in column 4 row 1 and column 3 row 5.
  // clang-format off
  constexpr std::string_view CELLS = "ZEEB" "ZEEE" "EEEE" "EEEE" "EEBE";
  // clang-format on
  struct Case {
    const char* what;
    int x, y;
    int dx, dy;  // a drag from the press that moves the piece pressed
    std::string_view after;
  };
  const Case cases[] = {
      // clang-format off
      {"the interior's last column of pixels", 249, 60, -40, 0,
       "ZEBE" "ZEEE" "EEEE" "EEEE" "EEBE"},
      {"the interior's last row of pixels: soldier 35", 175, 299, 0, -40,
       "ZEEB" "ZEEE" "EEEE" "EEBE" "EEEE"},
      {"the interior's first pixel, on the tall block's upper cell", 50, 50, 40, 0,
       "EZEB" "EZEE" "EEEE" "EEEE" "EEBE"},
      {"the tall block's lower cell", 99, 149, 40, 0, "EZEB" "EZEE" "EEEE" "EEEE" "EEBE"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_game_state();
    play(CELLS, {left_press(c.x, c.y), left_release(c.x + c.dx, c.y + c.dy)});
    EXPECT_EQ(board_interior(), c.after);
  }
}

TEST_F(GameScreenInput, PressOffTheInteriorAndTheButtonsOrOnHelpKeepsSelectionAndDragOrigin) {
  struct Point {
    int x, y;
  };
  const Point points[] = {
      {250, 175}, {49, 175},  {125, 300}, {125, 49},   // just outside the interior
      {349, 150}, {400, 150}, {350, 149}, {350, 200},  // around undo
      {475, 150}, {425, 200}, {425, 149},              // around help
      {400, 225}, {350, 275},                          // around map
      {475, 225}, {425, 275},                          // around reset
      {420, 40},  {0, 0},                              // the panel's top, the window's corner
      {425, 150}, {474, 199},                          // help, which shows nothing without a window
  };
  for (const Point& p : points) {
    SCOPED_TRACE("a press at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
    reset_game_state();
    // The release is a drag to the right from the soldier's press only.
    play(LONE_SOLDIER, {left_press(SOLDIER_X, SOLDIER_Y), left_press(p.x, p.y),
                        left_release(SOLDIER_X + 40, SOLDIER_Y)});
    EXPECT_EQ(board_interior(), soldier_at(3, 3));
  }
}

TEST_F(GameScreenInput, ReleaseMovesOneCellAlongTheDragsLongerSideWhenLongerThan30Pixels) {
  struct Case {
    int dx, dy;
    int col, row;  // where the soldier ends
  };
  const Case cases[] = {
      {30, 0, 2, 3},   {0, 30, 2, 3},   {-30, -30, 2, 3}, {20, 25, 2, 3},  {0, 0, 2, 3},
      {31, 0, 3, 3},   {-31, 0, 1, 3},  {0, 31, 2, 4},    {0, -31, 2, 2},  {40, 40, 3, 3},
      {-40, 40, 1, 3}, {31, -31, 3, 3}, {10, 35, 2, 4},   {200, 10, 3, 3}, {-10, -200, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("a drag by (" + std::to_string(c.dx) + ", " + std::to_string(c.dy) + ")");
    reset_game_state();
    play(LONE_SOLDIER,
         {left_press(SOLDIER_X, SOLDIER_Y), left_release(SOLDIER_X + c.dx, SOLDIER_Y + c.dy)});
    EXPECT_EQ(board_interior(), soldier_at(c.col, c.row));
  }
}

TEST_F(GameScreenInput, SelectionStaysForTheNextDrag) {
  play(LONE_SOLDIER, {left_press(SOLDIER_X, SOLDIER_Y), left_release(SOLDIER_X + 40, SOLDIER_Y),
                      left_release(SOLDIER_X, SOLDIER_Y + 40)});
  EXPECT_EQ(board_interior(), soldier_at(3, 4));
}

TEST_F(GameScreenInput, DragIsMeasuredFromTheLastPressOnTheInteriorEvenOnAFreeCell) {
  // From the free cell above, the release lies to the right; from the
  // soldier it would lie above.
  play(LONE_SOLDIER, {left_press(SOLDIER_X, SOLDIER_Y), left_press(SOLDIER_X, 75),
                      left_release(SOLDIER_X + 40, 75)});
  EXPECT_EQ(board_interior(), soldier_at(3, 3));
}

TEST_F(GameScreenInput, DragIsMeasuredPastAPressOnThePanelOutsideTheButtons) {
  // (100, 100) is the soldier's cell, column 2 row 2.
  play(soldier_at(2, 2), {left_press(100, 100), left_press(420, 40), left_release(420, 40)});
  EXPECT_EQ(board_interior(), soldier_at(3, 2));
}

TEST_F(GameScreenInput, UndoTakesBackTheLastMoveAndClearsSelection) {
  for (auto [x, y] : {std::pair{350, 150}, {399, 199}}) {
    SCOPED_TRACE("undo pressed at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    reset_game_state();
    play(LONE_SOLDIER, {left_press(SOLDIER_X, SOLDIER_Y), left_release(SOLDIER_X + 40, SOLDIER_Y),
                        left_press(x, y), left_release(x, y),
                        // Would move the soldier down if it were still selected.
                        left_release(SOLDIER_X, SOLDIER_Y + 40)});
    EXPECT_EQ(board_interior(), soldier_at(2, 3));
  }
}

TEST_F(GameScreenInput, ResetStartsTheLevelOverWithNothingSelectedAndNoMoveToUndo) {
  for (auto [x, y] : {std::pair{425, 225}, {474, 274}}) {
    SCOPED_TRACE("reset pressed at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    reset_game_state();
    play(LONE_SOLDIER, {left_press(SOLDIER_X, SOLDIER_Y), left_release(SOLDIER_X + 40, SOLDIER_Y),
                        left_release(SOLDIER_X + 40, SOLDIER_Y + 40), left_press(x, y),
                        // Would move the soldier down if it were still selected.
                        left_release(SOLDIER_X, SOLDIER_Y + 40),
                        // Would take the soldier back up if the last move were still recorded.
                        left_press(SOLDIER_X, SOLDIER_Y), UNDO_PRESS});
    EXPECT_EQ(board_interior(), LONE_SOLDIER);
  }
}

TEST_F(GameScreenInput, MapReturnsAtOnceLeavingLaterEventsAndTheLevelBehind) {
  for (auto [x, y] : {std::pair{350, 225}, {399, 274}}) {
    SCOPED_TRACE("map pressed at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    reset_game_state();
    fill_window_content(UNDRAWN);
    const MouseEvent later = left_press(SOLDIER_X, SOLDIER_Y);
    EXPECT_EQ(run(LONE_SOLDIER, {left_press(SOLDIER_X, SOLDIER_Y),
                                 left_release(SOLDIER_X + 40, SOLDIER_Y), left_press(x, y), later}),
              SCREEN_LEVEL_SELECT);
    EXPECT_EQ(board_interior(), soldier_at(3, 3));
    EXPECT_EQ(game_state.Selection, 0);
    EXPECT_EQ(game_state.LastMove, NO_LAST_MOVE);
    EXPECT_EQ(std::string(game_state.LevelName), "");
    std::vector<MouseEvent> left = take_queued_mouse_events();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].message, later.message);
    EXPECT_EQ(left[0].x, later.x);
    // The queue never ran dry, so no image was composed.
    EXPECT_EQ(window_content_pixels(), std::vector<std::uint32_t>(500 * 350, UNDRAWN));
  }
}

TEST_F(GameScreenInput, EventsOtherThanLeftPressAndReleaseAreDiscarded) {
  // Each message comes on another piece, where the drag ends, and on every
  // button: taken as a left press or release it would select, move, undo,
  // reset or leave.
  const std::uint32_t messages[] = {WM_MOUSEMOVE, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                                    WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN,
                                    WM_MBUTTONUP, WM_MBUTTONDBLCLK, WM_MOUSEWHEEL};
  // Soldiers in column 2, rows 1 and 3.
  // clang-format off
  const std::string cells = "EBEE" "EEEE" "EBEE" "EEEE" "EEEE";
  // clang-format on
  for (std::uint32_t message : messages) {
    SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << message);
    reset_game_state();
    play(cells, {left_press(SOLDIER_X, SOLDIER_Y), mouse_event(message, SOLDIER_X, 75),
                 mouse_event(message, SOLDIER_X + 40, SOLDIER_Y), mouse_event(message, 375, 175),
                 mouse_event(message, 450, 250), mouse_event(message, 375, 250),
                 left_release(SOLDIER_X, SOLDIER_Y + 40)});
    // clang-format off
    EXPECT_EQ(board_interior(), "EBEE" "EEEE" "EEEE" "EBEE" "EEEE");
    // clang-format on
  }
}

TEST_F(GameScreenInput, FirstReleaseAfterEntryMovesNothing) {
  // The release of the press that chose the level, far from the corner.
  play(LONE_SOLDIER, {left_release(SOLDIER_X, SOLDIER_Y)});
  EXPECT_EQ(board_interior(), LONE_SOLDIER);
}

TEST_F(GameScreenInput, WinShowsItsPictureUntilTheNextLeftPressThenLeadsToTheLevelChoice) {
  const std::vector<std::uint32_t> won = decoded_pixels("WIN");
  ASSERT_EQ(won.size(), 500u * 350) << "the pictures are carried in the program";
  // 曹操 one step above the exit.
  // clang-format off
  constexpr std::string_view CELLS = "EEEE" "EEEE" "ECCE" "ECCE" "EEEE";
  // clang-format on
  const MouseEvent later = left_press(SOLDIER_X, SOLDIER_Y);
  const Screen next =
      run(CELLS, {left_press(125, 175), left_release(125, 215),  // to the exit
                  left_release(125, 255),                        // out: the win
                  left_release(125, 300), mouse_event(WM_MOUSEMOVE, 375, 250),
                  mouse_event(WM_RBUTTONDOWN, 375, 250), mouse_event(WM_LBUTTONDBLCLK, 375, 250),
                  mouse_event(WM_MOUSEWHEEL, 375, 250), left_press(10, 10), later});
  EXPECT_EQ(next, SCREEN_LEVEL_SELECT);
  std::vector<MouseEvent> left = take_queued_mouse_events();
  ASSERT_EQ(left.size(), 1u) << "the won picture ended at another event than the left press";
  EXPECT_EQ(left[0].x, later.x);
  EXPECT_EQ(window_content_pixels(), won);
  EXPECT_TRUE(WIN.pixels.empty()) << "the won picture is kept after it was shown";
  // clang-format off
  EXPECT_EQ(board_interior(), "EEEE" "EEEE" "EEEE" "ECCE" "ECCE");
  // clang-format on
  EXPECT_EQ(game_state.Selection, 0);
  EXPECT_EQ(game_state.LastMove, NO_LAST_MOVE);
  EXPECT_EQ(std::string(game_state.LevelName), "");
}

TEST_F(GameScreenInput, ScreenIsComposedOnceTheQueueIsEmptyAndThenWaits) {
  levels_.write_level(1, std::string(LONE_SOLDIER) + "\nT1");
  Screen next = SCREEN_MAIN_MENU;
  std::thread screen([&] { next = run_game_screen(1); });
  // The pictures are read under the kit's lock, which every drawing takes.
  auto shown = [] {
    std::lock_guard lock(kit_lock());
    return window_content_pixels() == frame.pixels;
  };
  while (!shown()) std::this_thread::yield();
  queue_mouse_events({MAP_PRESS});
  screen.join();
  EXPECT_EQ(next, SCREEN_LEVEL_SELECT);
  EXPECT_EQ(board_interior(), LONE_SOLDIER);
}

// A pass of events the screen discards, or of a press that only selects,
// leaves the window as it is: nothing is composed or copied to it, however
// many come. The next move still shows, as a whole composition would.
TEST_F(GameScreenInput, PassOfDiscardedEventsLeavesTheWindowUntouched) {
  levels_.write_level(1, std::string(LONE_SOLDIER) + "\nT1");
  Screen next = SCREEN_MAIN_MENU;
  std::thread screen([&] { next = run_game_screen(1); });
  // The pictures are read under the kit's lock, which every drawing takes.
  auto content_is = [](const std::vector<std::uint32_t>& pixels) {
    std::lock_guard lock(kit_lock());
    return window_content_pixels() == pixels;
  };
  // The frame too, which takes its memory as the screen is first composed.
  auto shows_frame = [] {
    std::lock_guard lock(kit_lock());
    return window_content_pixels() == frame.pixels;
  };
  while (!shows_frame()) std::this_thread::yield();

  std::vector<MouseEvent> held_drag;
  for (int step = 0; step < 40; ++step) {
    held_drag.push_back(mouse_event(WM_MOUSEMOVE, SOLDIER_X + step, SOLDIER_Y));
  }
  struct Case {
    const char* what;
    std::vector<MouseEvent> events;
  };
  const Case cases[] = {
      {"the pointer's moves of a held drag", held_drag},
      {"a right click",
       {mouse_event(WM_RBUTTONDOWN, SOLDIER_X, SOLDIER_Y),
        mouse_event(WM_RBUTTONUP, SOLDIER_X, SOLDIER_Y)}},
      {"a middle click on a button",
       {mouse_event(WM_MBUTTONDOWN, 375, 175), mouse_event(WM_MBUTTONUP, 375, 175)}},
      {"the wheel", {mouse_event(WM_MOUSEWHEEL, SOLDIER_X, SOLDIER_Y)}},
      {"a double-click's second press", {mouse_event(WM_LBUTTONDBLCLK, SOLDIER_X, SOLDIER_Y)}},
      {"a press that selects the soldier, released where it was pressed",
       {left_press(SOLDIER_X, SOLDIER_Y), left_release(SOLDIER_X, SOLDIER_Y)}},
      {"a drag too short to move it",
       {left_press(SOLDIER_X, SOLDIER_Y), left_release(SOLDIER_X + 30, SOLDIER_Y)}},
      {"a press on a free cell", {left_press(75, 75), left_release(75, 75)}},
  };
  const std::vector<std::uint32_t> undrawn(500 * 350, UNDRAWN);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill_window_content(UNDRAWN);
    queue_mouse_events(c.events);
    // Moves alone stay queued until something else comes, unread.
    const bool only_moves = std::all_of(c.events.begin(), c.events.end(), [](const MouseEvent& e) {
      return e.message == WM_MOUSEMOVE;
    });
    while (!only_moves && mouse_event_waiting()) std::this_thread::yield();
    // Time enough for a composition that follows the queue running dry.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(content_is(undrawn)) << "the window was drawn on";
  }

  // The window as the screen left it, which the screen takes it to show.
  const std::vector<std::uint32_t> before_the_move = frame.pixels;
  set_window_content(before_the_move);
  queue_mouse_events({left_press(SOLDIER_X, SOLDIER_Y), left_release(SOLDIER_X + 40, SOLDIER_Y)});
  while (content_is(before_the_move)) std::this_thread::yield();
  {
    std::lock_guard lock(kit_lock());
    EXPECT_EQ(window_content_pixels(), frame.pixels) << "the move is not what the window shows";
  }
  queue_mouse_events({MAP_PRESS});
  screen.join();
  EXPECT_EQ(next, SCREEN_LEVEL_SELECT);
  EXPECT_EQ(board_interior(), soldier_at(3, 3));
  EXPECT_TRUE(frame.pixels.empty()) << "the frame keeps its memory once the screen is left";
}

}  // namespace
