// The mouse queue on the page's one thread: the canvas's pointer handlers
// append, which has a waiting game go on, and the game, waiting for an
// event, hands the page back to the browser until one comes.
#include "platform/kit/mouse.h"

#include <array>

#include "platform/kit/web/page_wait.h"

namespace {

std::array<MouseEvent, MOUSE_QUEUE_CAPACITY> events;
int oldest = 0;
int count = 0;
int moves = 0;  // of the count
bool waiting_for_moves = false;

bool same_held(const MouseEvent& a, const MouseEvent& b) {
  return a.ctrl == b.ctrl && a.shift == b.shift && a.left == b.left && a.middle == b.middle &&
         a.right == b.right;
}

}  // namespace

bool append_mouse_event(const MouseEvent& event) {
  const bool move = event.message == WM_MOUSEMOVE;
  MouseEvent* newest = count > 0 ? &events[(oldest + count - 1) % MOUSE_QUEUE_CAPACITY] : nullptr;
  if (move && newest && newest->message == WM_MOUSEMOVE && same_held(*newest, event)) {
    *newest = event;
    return true;
  }
  if (count == MOUSE_QUEUE_CAPACITY) return false;
  events[(oldest + count) % MOUSE_QUEUE_CAPACITY] = event;
  ++count;
  if (move) ++moves;
  // A move has the waiting game go on only where its wait takes it.
  if (!move || waiting_for_moves) resume_waiting_game();
  return true;
}

bool mouse_event_waiting() { return count > 0; }

MouseEvent next_mouse_event() {
  waiting_for_moves = true;
  while (count == 0) wait_for_page_input();
  waiting_for_moves = false;
  const MouseEvent event = events[oldest];
  oldest = (oldest + 1) % MOUSE_QUEUE_CAPACITY;
  --count;
  if (event.message == WM_MOUSEMOVE) --moves;
  return event;
}

void wait_for_mouse_event_other_than_move() {
  while (count == moves) wait_for_page_input();
}
