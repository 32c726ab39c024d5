// The mouse queue of every back end: a back end appends as its input comes,
// the game thread takes; how the game waits for input is the back end's.
#include "platform/kit/mouse.h"

#include <array>
#include <condition_variable>
#include <mutex>

#include "platform/kit/back_end.h"

namespace {

struct MouseQueue {
  std::mutex lock;
  std::condition_variable arrived;
  std::array<MouseEvent, MOUSE_QUEUE_CAPACITY> events;
  int oldest = 0;
  int count = 0;
};

MouseQueue& queue() {
  // Never freed: the game thread may be waiting on it while the exit clean-up runs.
  static MouseQueue* const the_queue = new MouseQueue;
  return *the_queue;
}

}  // namespace

bool append_mouse_event(const MouseEvent& event) {
  MouseQueue& q = queue();
  {
    std::lock_guard lock(q.lock);
    if (q.count == MOUSE_QUEUE_CAPACITY) return false;
    q.events[(q.oldest + q.count) % MOUSE_QUEUE_CAPACITY] = event;
    ++q.count;
  }
  q.arrived.notify_one();
  return true;
}

bool mouse_event_waiting() {
  MouseQueue& q = queue();
  std::lock_guard lock(q.lock);
  return q.count > 0;
}

MouseEvent next_mouse_event() {
  MouseQueue& q = queue();
  std::unique_lock lock(q.lock);
  while (q.count == 0) wait_for_input(lock, q.arrived);
  const MouseEvent event = q.events[q.oldest];
  q.oldest = (q.oldest + 1) % MOUSE_QUEUE_CAPACITY;
  --q.count;
  return event;
}
