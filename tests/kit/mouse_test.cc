#include "platform/kit/mouse.h"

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

}  // namespace
