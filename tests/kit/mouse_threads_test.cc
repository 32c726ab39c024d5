// The mouse queue between a window thread and the game's thread, on the back
// ends whose window runs on a thread of its own (X11, Win32).
#include <atomic>
#include <chrono>
#include <cstdint>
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

// Moves alone do not end the wait for what is not a move; the press after
// them does, from another thread, the moves still queued before it.
TEST_F(MouseQueueAcrossThreads, WaitForOtherThanMoveSleepsThroughMoves) {
  std::atomic<bool> woken = false;
  std::thread game_thread([&] {
    wait_for_mouse_event_other_than_move();
    woken = true;
  });
  for (int i = 0; i < 20; ++i) {
    append_mouse_event(MouseEvent{WM_MOUSEMOVE, false, false, false, false, false,
                                  static_cast<std::int16_t>(i), 7, 0});
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(woken) << "a move ended the wait";
  append_mouse_event(press_at(42));
  game_thread.join();
  EXPECT_TRUE(woken);
  EXPECT_EQ(next_mouse_event().x, 19);
  EXPECT_EQ(next_mouse_event().x, 42);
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
