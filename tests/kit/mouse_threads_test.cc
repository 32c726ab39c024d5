// The mouse queue between a window thread and the game's thread, on the back
// ends whose window runs on a thread of its own (X11, Win32).
#include <thread>

#include "platform/kit/mouse.h"
#include "tests/kit/mouse_queue.h"

namespace {

class MouseQueueAcrossThreads : public MouseQueue {};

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
