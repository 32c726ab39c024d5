// The mouse queue on the page's one thread: the canvas's pointer handlers
// append, and the game, waiting for an event, hands the page back to the
// browser until one comes.
#include "platform/kit/mouse.h"

#include <array>

#include "platform/kit/web/game_canvas.h"

namespace {

std::array<MouseEvent, MOUSE_QUEUE_CAPACITY> events;
int oldest = 0;
int count = 0;

}  // namespace

bool append_mouse_event(const MouseEvent& event) {
  if (count == MOUSE_QUEUE_CAPACITY) return false;
  events[(oldest + count) % MOUSE_QUEUE_CAPACITY] = event;
  ++count;
  return true;
}

bool mouse_event_waiting() { return count > 0; }

MouseEvent next_mouse_event() {
  while (count == 0) wait_showing_game_canvas();
  const MouseEvent event = events[oldest];
  oldest = (oldest + 1) % MOUSE_QUEUE_CAPACITY;
  --count;
  return event;
}
