/*
 * Sizes and clears the window's content picture under the kit lock, then starts the window thread;
 * once game_window() is set, a further call changes nothing.
 */
#include "platform/window.h"

#include <algorithm>
#include <mutex>

#include "platform/draw_target.h"
#include "platform/kit_lock.h"
#include "platform/window_thread.h"

void open_graphics_window(int width, int height, int /*flags*/) {
  if (game_window()) return;
  {
    std::lock_guard lock(kit_lock());
    Picture& content = window_content();
    // Negative sizes become 0, giving an empty picture.
    content.width = std::max(width, 0);
    content.height = std::max(height, 0);
    content.pixels.assign(static_cast<std::size_t>(content.width) * content.height, 0);
  }
  set_draw_target(nullptr);
  start_window_thread(width, height);
}

WindowHandle graphics_window_handle() { return game_window_handle(); }
