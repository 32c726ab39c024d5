// The game window as every back end opens it: once, with the kit's copy of
// its content made first, so that what the game draws before the window is
// made is shown once it is.
#include "platform/kit/window.h"

#include "platform/kit/back_end.h"
#include "platform/kit/internal/draw_target.h"

void open_graphics_window(int width, int height, int /*flags*/) {
  // Only the game thread opens the window.
  static bool opened = false;
  if (opened) return;
  opened = true;
  open_window_content(width, height);
  open_window(width, height);
}

WindowHandle graphics_window_handle() { return window_handle(); }
