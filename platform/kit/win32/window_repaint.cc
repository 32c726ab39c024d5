// A repaint on Win32: the window invalidated, which its thread repaints.
#include "platform/kit/back_end.h"

#include "platform/kit/internal/draw_target.h"
#include "platform/kit/window.h"

#include <windows.h>

void show_window_content() {
  // Only what drawing changed is invalidated. Windows gathers invalidations
  // into one WM_PAINT, which shows everything drawn until it runs.
  HWND window = graphics_window_handle();
  if (!window) return;
  const ContentArea changed = take_window_change();
  if (changed.empty()) return;
  const RECT area{changed.left, changed.top, changed.right, changed.bottom};
  InvalidateRect(window, &area, FALSE);
}
