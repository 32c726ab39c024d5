/*
 * Feeds mouse events to the screens and reads back what they drew, through two pieces of state
 * that outlive a single test: the kit's mouse queue and its copy of the window's content. The
 * content is touched only under the kit's lock, while the queue is reached through the kit's own
 * functions. The fixture resets both before a test and drains the queue again after it.
 */
#include "tests/screens/screen_driver.h"

#include <mutex>
#include <stdexcept>

#include "platform/kit/internal/draw_target.h"
#include "platform/kit/internal/kit_lock.h"
#include "platform/kit/mouse.h"
#include "screens/pictures.h"
#include "tests/support/board_letters.h"

MouseEvent mouse_event(std::uint32_t message, int x, int y) {
  MouseEvent event{};
  event.message = message;
  event.x = static_cast<std::int16_t>(x);
  event.y = static_cast<std::int16_t>(y);
  return event;
}

MouseEvent left_press(int x, int y) {
  MouseEvent event = mouse_event(WM_LBUTTONDOWN, x, y);
  // mouse_event leaves the button flags false, which suits a release; a press also reports its
  // button as held.
  event.left = true;
  return event;
}

MouseEvent left_release(int x, int y) { return mouse_event(WM_LBUTTONUP, x, y); }

void queue_mouse_events(const std::vector<MouseEvent>& events) {
  for (const MouseEvent& event : events) {
    // Events appended before the queue filled up stay in it.
    if (!append_mouse_event(event)) throw std::length_error("the mouse queue is full");
  }
}

std::vector<MouseEvent> take_queued_mouse_events() {
  std::vector<MouseEvent> left;
  while (mouse_event_waiting()) left.push_back(next_mouse_event());
  return left;
}

void fill_window_content(std::uint32_t colour) {
  std::lock_guard lock(kit_lock());
  Picture& content = window_content();
  content.width = 500;
  content.height = 350;
  content.pixels.assign(500 * 350, colour);
}

void set_window_content(const std::vector<std::uint32_t>& pixels) {
  std::lock_guard lock(kit_lock());
  Picture& content = window_content();
  content.width = 500;
  content.height = 350;
  content.pixels = pixels;
}

std::vector<std::uint32_t> window_content_pixels() {
  std::lock_guard lock(kit_lock());
  // The copy is made while the lock is still held.
  return window_content().pixels;
}

std::vector<std::uint32_t> decoded_pixels(const char* name) {
  Picture decoded;
  load_resource_picture(&decoded, "IMAGE", name, 0, 0, false);
  return decoded.pixels;
}

void DrivenScreen::SetUpTestSuite() { load_pictures(); }

void DrivenScreen::SetUp() {
  reset_game_state();
  take_queued_mouse_events();
  fill_window_content(UNDRAWN);
}

void DrivenScreen::TearDown() { take_queued_mouse_events(); }
