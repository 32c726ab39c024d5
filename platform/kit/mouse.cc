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
  int moves = 0;                   // of the count
  bool waiting_for_moves = false;  // the game thread waits in next_mouse_event
};

MouseQueue& queue() {
  // Never freed: the game thread may be waiting on it while the exit clean-up runs.
  static MouseQueue* const the_queue = new MouseQueue;
  return *the_queue;
}

bool same_held(const MouseEvent& a, const MouseEvent& b) {
  return a.ctrl == b.ctrl && a.shift == b.shift && a.left == b.left && a.middle == b.middle &&
         a.right == b.right;
}

}  // namespace

bool append_mouse_event(const MouseEvent& event) {
  MouseQueue& q = queue();
  const bool move = event.message == WM_MOUSEMOVE;
  {
    std::lock_guard lock(q.lock);
    MouseEvent* newest =
        q.count > 0 ? &q.events[(q.oldest + q.count - 1) % MOUSE_QUEUE_CAPACITY] : nullptr;
    if (move && newest && newest->message == WM_MOUSEMOVE && same_held(*newest, event)) {
      *newest = event;
      return true;
    }
    if (q.count == MOUSE_QUEUE_CAPACITY) return false;
    q.events[(q.oldest + q.count) % MOUSE_QUEUE_CAPACITY] = event;
    ++q.count;
    if (move) ++q.moves;
    // A move wakes only a wait that takes it.
    if (move && !q.waiting_for_moves) return true;
  }
  q.arrived.notify_one();
  return true;
}

bool mouse_wait_takes(std::uint32_t message) {
  MouseQueue& q = queue();
  std::lock_guard lock(q.lock);
  return message != WM_MOUSEMOVE || q.waiting_for_moves;
}

bool mouse_event_waiting() {
  MouseQueue& q = queue();
  std::lock_guard lock(q.lock);
  return q.count > 0;
}

MouseEvent next_mouse_event() {
  MouseQueue& q = queue();
  std::unique_lock lock(q.lock);
  q.waiting_for_moves = true;
  while (q.count == 0) wait_for_input(lock, q.arrived);
  q.waiting_for_moves = false;
  const MouseEvent event = q.events[q.oldest];
  q.oldest = (q.oldest + 1) % MOUSE_QUEUE_CAPACITY;
  --q.count;
  if (event.message == WM_MOUSEMOVE) --q.moves;
  return event;
}

void wait_for_mouse_event_other_than_move() {
  MouseQueue& q = queue();
  std::unique_lock lock(q.lock);
  while (q.count == q.moves) wait_for_input(lock, q.arrived);
}
