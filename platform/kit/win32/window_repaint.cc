// A repaint on Win32: the window invalidated, which its thread repaints.
#include "platform/kit/back_end.h"

#include "platform/kit/window.h"

#include <windows.h>

void show_window_content() {
  // Windows gathers invalidations into one WM_PAINT, which shows everything
  // drawn until it runs.
  if (HWND window = graphics_window_handle()) InvalidateRect(window, nullptr, FALSE);
}
