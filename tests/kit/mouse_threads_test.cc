// The mouse queue between a window thread and the game's thread, on the back
// ends whose window runs on a thread of its own (SDL, Win32).
#include <gtest/gtest.h>

#include <thread>

#include "platform/kit/mouse.h"

namespace {

MouseEvent press_at(int x) {
  return MouseEvent{
      WM_LBUTTONDOWN, false, false, true, false, false, static_cast<std::int16_t>(x), 7, 0};
}

// The queue is the process's one; every test leaves it empty.
class MouseQueueAcrossThreads : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(mouse_event_waiting()); }
  void TearDown() override {
    while (mouse_event_waiting()) next_mouse_event();
  }
};

TEST_F(MouseQueueAcrossThreads, NextEventWaitsForOneFromAnotherThread) {
  std::thread window_thread([] { append_mouse_event(press_at(42)); });
  EXPECT_EQ(next_mouse_event().x, 42);
  window_thread.join();
}

// Appending and removing from two threads at once loses and doubles nothing.
TEST_F(MouseQueueAcrossThreads, ConcurrentAppendAndRemoveKeepOrder) {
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
