// Text readied on the back ends whose window runs on a thread of its own
// (X11, Win32): readying never waits for a drawing in progress there.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/kit/graphics.h"
#include "platform/kit/internal/kit_lock.h"

namespace {

const char KAI[] = "\xbf\xac\xcc\xe5";         // 楷体
const char EXIT_LABEL[] = "\xb3\xf6\xbf\xda";  // 出口

// Readying holds no lock the drawing of pictures takes: it returns while
// another thread draws, and the text is then drawn in the font it readied.
TEST(TextAcrossThreads, ReadyingNeverWaitsForDrawing) {
  std::mutex started_lock;
  std::condition_variable started;
  bool drawing = false;
  std::atomic<bool> readied = false;
  std::thread painter([&] {
    Picture target(50, 50);
    std::lock_guard kit(kit_lock());  // as a drawing in progress holds it
    {
      std::lock_guard lock(started_lock);
      drawing = true;
    }
    started.notify_one();
    while (!readied) std::this_thread::yield();
  });
  {
    std::unique_lock lock(started_lock);
    started.wait(lock, [&] { return drawing; });
  }
  prepare_text(29, KAI, EXIT_LABEL);
  readied = true;
  painter.join();
  set_text_style(29, 0, KAI);
  EXPECT_GT(text_width(EXIT_LABEL), 0);
}

}  // namespace
