/*
 * Holds the window's content, the choice of where drawing goes, and one rectangle bounding what
 * changed on the window. Drawing code writes to draw_target() and notes the area it touched; a
 * repaint takes that area, which resets it. Opening the window resets all three under the kit
 * lock.
 */
#include "platform/kit/internal/draw_target.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/kit/internal/kit_lock.h"
#include "platform/kit/picture.h"

namespace {

Picture* chosen_target = nullptr;  // nullptr: the window
ContentArea window_change;         // under the kit lock

}  // namespace

Picture& window_content() {
  // Never freed: the window thread repaints from it until the process ends.
  static Picture* const content = new Picture;
  return *content;
}

Picture& draw_target() { return chosen_target ? *chosen_target : window_content(); }

bool drawing_on_window() { return chosen_target == nullptr; }

void choose_draw_target(Picture* target) { chosen_target = target; }

void note_window_change(ContentArea area) {
  const Picture& content = window_content();
  area.left = std::max(area.left, 0);
  area.top = std::max(area.top, 0);
  area.right = std::min(area.right, content.width);
  area.bottom = std::min(area.bottom, content.height);
  if (area.empty()) return;
  // An empty area is replaced, not merged: its zero corner would stretch the union to (0, 0).
  if (window_change.empty()) {
    window_change = area;
    return;
  }
  // The bounding box may take in unchanged pixels: (0, 0)-(10, 10) with (90, 90)-(100, 100)
  // becomes (0, 0)-(100, 100).
  window_change.left = std::min(window_change.left, area.left);
  window_change.top = std::min(window_change.top, area.top);
  window_change.right = std::max(window_change.right, area.right);
  window_change.bottom = std::max(window_change.bottom, area.bottom);
}

ContentArea take_window_change() { return std::exchange(window_change, ContentArea{}); }

void open_window_content(int width, int height) {
  std::lock_guard lock(kit_lock());
  Picture& content = window_content();
  content.width = std::max(width, 0);
  content.height = std::max(height, 0);
  content.pixels.assign(static_cast<std::size_t>(content.width) * content.height, 0);
  choose_draw_target(nullptr);
  // Marks everything changed, so the first repaint covers the whole window.
  window_change = ContentArea{0, 0, content.width, content.height};
}
