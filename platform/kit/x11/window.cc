#include "platform/kit/window.h"

#include "platform/kit/internal/draw_target.h"
#include "platform/kit/x11/window_thread.h"

void open_graphics_window(int width, int height, int /*flags*/) {
  if (window_thread_started()) return;
  open_window_content(width, height);
  start_window_thread(width, height);
}

WindowHandle graphics_window_handle() { return game_window_handle(); }
