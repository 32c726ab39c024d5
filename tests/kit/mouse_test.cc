#include "platform/kit/mouse.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

MouseEvent press_at(int x) {
  return MouseEvent{
      WM_LBUTTONDOWN, false, false, true, false, false, static_cast<std::int16_t>(x), 7, 0};
}

// The queue is the process's one; every test leaves it empty.
class MouseQueue : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(mouse_event_waiting()); }
  void TearDown() override {
    while (mouse_event_waiting()) next_mouse_event();
  }
};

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

TEST_F(MouseQueue, NextEventWaitsForOneFromAnotherThread) {
  std::thread window_thread([] { append_mouse_event(press_at(42)); });
  EXPECT_EQ(next_mouse_event().x, 42);
  window_thread.join();
}

// Appending and removing from two threads at once loses and doubles nothing.
TEST_F(MouseQueue, ConcurrentAppendAndRemoveKeepOrder) {
  constexpr int COUNT = 20000;
  std::thread window_thread([] {
    for (int i = 0; i < COUNT;) {
      if (append_mouse_event(press_at(i % 30000))) ++i;
    }
  });
  for (int i = 0; i < COUNT; ++i) ASSERT_EQ(next_mouse_event().x, i % 30000);
  window_thread.join();
}

}  // namespace
