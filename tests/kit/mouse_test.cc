/*
 * Checks the process's one mouse queue from both ends. Events enter directly through
 * append_mouse_event, or through queue_mouse_message, which first holds the position against the
 * window's size and limits the wheel turn; they leave through next_mouse_event in order of
 * arrival. Moves that follow one another in the same state share one place, while presses each
 * take their own. Most tests tell events apart by x alone. The fixture requires an empty queue at
 * the start and drains it at the end, so a test may leave events behind.
 */
#include "platform/kit/mouse.h"

#include <cstdint>

#include "platform/kit/internal/draw_target.h"
#include "platform/kit/internal/mouse_messages.h"
#include "tests/kit/mouse_queue.h"
#include "tests/support/test_names.h"

namespace {

TEST_F(MouseQueue, EventsComeOutInArrivalOrderWithAllFields) {
  // Each held key and button is the opposite of what press_at gives, and x and the wheel are
  // negative, so a dropped field, a swapped one or a lost sign shows.
  const MouseEvent wheel{WM_MOUSEWHEEL, true, true, false, true, true, -3, 349, -240};
  ASSERT_TRUE(append_mouse_event(press_at(1)));
  ASSERT_TRUE(append_mouse_event(wheel));
  ASSERT_TRUE(append_mouse_event(press_at(3)));

  EXPECT_TRUE(mouse_event_waiting());
  EXPECT_EQ(next_mouse_event().x, 1);
  const MouseEvent second = next_mouse_event();
  EXPECT_EQ(second.message, WM_MOUSEWHEEL);
  EXPECT_TRUE(second.ctrl && second.shift && second.middle && second.right);
  EXPECT_FALSE(second.left);
  EXPECT_EQ(second.x, -3);
  EXPECT_EQ(second.y, 349);
  EXPECT_EQ(second.wheel, -240);
  EXPECT_EQ(next_mouse_event().x, 3);
  EXPECT_FALSE(mouse_event_waiting());
}

TEST_F(MouseQueue, FullQueueDropsTheNewEventAndKeepsTheOlder63) {
  // Presses are used because they do not merge: each one fills a place, and its x records its
  // turn.
  for (int i = 0; i < MOUSE_QUEUE_CAPACITY; ++i) ASSERT_TRUE(append_mouse_event(press_at(i)));
  EXPECT_FALSE(append_mouse_event(press_at(1000)));
  for (int i = 0; i < MOUSE_QUEUE_CAPACITY; ++i) ASSERT_EQ(next_mouse_event().x, i);
  EXPECT_FALSE(mouse_event_waiting());
}

// The ring wraps around: room freed by removals takes new events in order.
TEST_F(MouseQueue, RoomFreedByRemovalTakesNewEvents) {
  for (int i = 0; i < MOUSE_QUEUE_CAPACITY; ++i) ASSERT_TRUE(append_mouse_event(press_at(i)));
  for (int i = 0; i < 10; ++i) ASSERT_EQ(next_mouse_event().x, i);
  // Ten removals free exactly ten places, so these ten fit and the one after them is refused.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(append_mouse_event(press_at(100 + i)));
  EXPECT_FALSE(append_mouse_event(press_at(1000)));
  for (int i = 10; i < MOUSE_QUEUE_CAPACITY; ++i) ASSERT_EQ(next_mouse_event().x, i);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(next_mouse_event().x, 100 + i);
}

// Moves built here differ only in x and in the left button, which decides whether neighbours may
// merge.
MouseEvent move_to(int x, bool left_held) {
  return MouseEvent{
      WM_MOUSEMOVE, false, false, left_held, false, false, static_cast<std::int16_t>(x), 7, 0};
}

// Moves one after another with the same keys and buttons held come out as the
// last of them; anything between them, or another button held, keeps them
// apart.
TEST_F(MouseQueue, ConsecutiveMovesComeOutAsTheLastOfThem) {
  // Moves 1 to 5 merge into 5. Move 7 cannot join them because the press lies between. Move 8 has
  // the button up, so it stays apart from 7, and 9 then replaces 8. A merged move still counts as
  // accepted, so each append returns true.
  for (int x = 1; x <= 5; ++x) ASSERT_TRUE(append_mouse_event(move_to(x, true)));
  ASSERT_TRUE(append_mouse_event(press_at(6)));
  ASSERT_TRUE(append_mouse_event(move_to(7, true)));
  ASSERT_TRUE(append_mouse_event(move_to(8, false)));
  ASSERT_TRUE(append_mouse_event(move_to(9, false)));
  struct Out {
    std::uint32_t message;
    int x;
  };
  const Out expected[] = {
      {WM_MOUSEMOVE, 5}, {WM_LBUTTONDOWN, 6}, {WM_MOUSEMOVE, 7}, {WM_MOUSEMOVE, 9}};
  for (const Out& out : expected) {
    // If too many events were merged, the test stops here instead of asking an empty queue for its
    // next event.
    ASSERT_TRUE(mouse_event_waiting());
    const MouseEvent event = next_mouse_event();
    EXPECT_EQ(event.message, out.message);
    EXPECT_EQ(event.x, out.x);
  }
  EXPECT_FALSE(mouse_event_waiting());
}

// However many moves a held drag brings while the game is busy, the release
// after them finds room.
TEST_F(MouseQueue, AFloodOfMovesLeavesRoomForTheRelease) {
  ASSERT_TRUE(append_mouse_event(press_at(0)));
  // Ten times the capacity is appended, but after the first move each one replaces the move before
  // it, so the queue holds just two events when the release arrives.
  for (int i = 0; i < 10 * MOUSE_QUEUE_CAPACITY; ++i) {
    ASSERT_TRUE(append_mouse_event(move_to(i % 100, true)));
  }
  MouseEvent release = press_at(50);
  release.message = WM_LBUTTONUP;
  EXPECT_TRUE(append_mouse_event(release));
  EXPECT_EQ(next_mouse_event().message, WM_LBUTTONDOWN);
  EXPECT_EQ(next_mouse_event().message, WM_MOUSEMOVE);
  EXPECT_EQ(next_mouse_event().message, WM_LBUTTONUP);
}

// The wait for what is not a move returns at once when a press is queued
// behind moves, which stay queued before it.
TEST_F(MouseQueue, WaitForOtherThanMoveLeavesTheMovesBeforeThePress) {
  ASSERT_TRUE(append_mouse_event(move_to(1, false)));
  ASSERT_TRUE(append_mouse_event(press_at(2)));
  // The front of the queue is a move, so a wait that looked only there would not return and the
  // test would hang. The reads below show that the wait removed nothing.
  wait_for_mouse_event_other_than_move();
  EXPECT_EQ(next_mouse_event().message, WM_MOUSEMOVE);
  EXPECT_EQ(next_mouse_event().x, 2);
}

// What every back end hands the queue: a message, where it came and what was
// held, over a 500×350 window.
class MouseMessageOverTheWindow : public MouseQueue {
 protected:
  void SetUp() override {
    MouseQueue::SetUp();
    // Positions are judged against this size: x from 0 to 499 and y from 0 to 349 are inside.
    open_window_content(500, 350);
  }
  void TearDown() override {
    MouseQueue::TearDown();
    open_window_content(0, 0);
  }
};

struct Place {
  const char* name;
  int x;
  int y;
  bool over_the_drawing_area;
};

void PrintTo(const Place& p, std::ostream* out) { *out << p.name; }

class MouseMessagePlace : public MouseMessageOverTheWindow,
                          public testing::WithParamInterface<Place> {};

TEST_P(MouseMessagePlace, IsQueuedOnlyOverTheDrawingArea) {
  const Place& p = GetParam();
  // Fields not named here keep their defaults, which the checks below expect to be false and zero.
  const MouseMessage release{
      .message = WM_LBUTTONUP, .x = p.x, .y = p.y, .ctrl = true, .middle = true};
  EXPECT_EQ(queue_mouse_message(release), p.over_the_drawing_area);
  // The queue must agree with the returned value. A mismatch ends the test before an event is read
  // that may not be there.
  ASSERT_EQ(mouse_event_waiting(), p.over_the_drawing_area);
  if (!p.over_the_drawing_area) return;
  const MouseEvent event = next_mouse_event();
  EXPECT_EQ(event.message, WM_LBUTTONUP);
  EXPECT_EQ(event.x, p.x);
  EXPECT_EQ(event.y, p.y);
  EXPECT_TRUE(event.ctrl && event.middle);
  EXPECT_FALSE(event.shift || event.left || event.right);
  EXPECT_EQ(event.wheel, 0);
}

// 500 and 350 are the first positions past the right and bottom edges. 65546 cut to sixteen bits
// would be 10, which is inside the window, so the position has to be judged before it is narrowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, MouseMessagePlace,
    testing::Values(Place{"TopLeftPixel", 0, 0, true}, Place{"BottomRightPixel", 499, 349, true},
                    Place{"LeftOfIt", -1, 100, false}, Place{"Above", 100, -1, false},
                    Place{"RightOfIt", 500, 100, false}, Place{"Below", 100, 350, false},
                    Place{"BeyondSixteenBits", 65536 + 10, 10, false}),
    NamedByParam{});

// Simply cut to sixteen bits, 120000 would become -11072 and turn the wheel the other way. The two
// turns also come out separately: wheel events do not merge as moves do.
TEST_F(MouseMessageOverTheWindow, WheelTurnBeyondSixteenBitsIsHeldAtTheirEnds) {
  ASSERT_TRUE(queue_mouse_message({.message = WM_MOUSEWHEEL, .x = 1, .y = 1, .wheel = 120000}));
  ASSERT_TRUE(queue_mouse_message({.message = WM_MOUSEWHEEL, .x = 1, .y = 1, .wheel = -120000}));
  EXPECT_EQ(next_mouse_event().wheel, 32767);
  EXPECT_EQ(next_mouse_event().wheel, -32768);
}

}  // namespace
