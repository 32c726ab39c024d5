#include "platform/kit/mouse.h"

#include <cstdint>

#include "tests/kit/mouse_queue.h"

namespace {

TEST_F(MouseQueue, EventsComeOutInArrivalOrderWithAllFields) {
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
  for (int i = 0; i < MOUSE_QUEUE_CAPACITY; ++i) ASSERT_TRUE(append_mouse_event(press_at(i)));
  EXPECT_FALSE(append_mouse_event(press_at(1000)));
  for (int i = 0; i < MOUSE_QUEUE_CAPACITY; ++i) ASSERT_EQ(next_mouse_event().x, i);
  EXPECT_FALSE(mouse_event_waiting());
}

// The ring wraps around: room freed by removals takes new events in order.
TEST_F(MouseQueue, RoomFreedByRemovalTakesNewEvents) {
  for (int i = 0; i < MOUSE_QUEUE_CAPACITY; ++i) ASSERT_TRUE(append_mouse_event(press_at(i)));
  for (int i = 0; i < 10; ++i) ASSERT_EQ(next_mouse_event().x, i);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(append_mouse_event(press_at(100 + i)));
  EXPECT_FALSE(append_mouse_event(press_at(1000)));
  for (int i = 10; i < MOUSE_QUEUE_CAPACITY; ++i) ASSERT_EQ(next_mouse_event().x, i);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(next_mouse_event().x, 100 + i);
}

MouseEvent move_to(int x, bool left_held) {
  return MouseEvent{
      WM_MOUSEMOVE, false, false, left_held, false, false, static_cast<std::int16_t>(x), 7, 0};
}

// Moves one after another with the same keys and buttons held come out as the
// last of them; anything between them, or another button held, keeps them
// apart.
TEST_F(MouseQueue, ConsecutiveMovesComeOutAsTheLastOfThem) {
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
  wait_for_mouse_event_other_than_move();
  EXPECT_EQ(next_mouse_event().message, WM_MOUSEMOVE);
  EXPECT_EQ(next_mouse_event().x, 2);
}

}  // namespace
