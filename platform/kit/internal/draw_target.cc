#include "platform/kit/internal/draw_target.h"

#include <algorithm>
#include <mutex>

#include "platform/kit/internal/kit_lock.h"

namespace {

Picture* chosen_target = nullptr;  // nullptr: the window

}  // namespace

Picture& window_content() {
  // Never freed: the window thread repaints from it until the process ends.
  static Picture* const content = new Picture;
  return *content;
}

Picture& draw_target() { return chosen_target ? *chosen_target : window_content(); }

bool drawing_on_window() { return chosen_target == nullptr; }

void choose_draw_target(Picture* target) { chosen_target = target; }

void open_window_content(int width, int height) {
  std::lock_guard lock(kit_lock());
  Picture& content = window_content();
  content.width = std::max(width, 0);
  content.height = std::max(height, 0);
  content.pixels.assign(static_cast<std::size_t>(content.width) * content.height, 0);
  choose_draw_target(nullptr);
}
