#include "screens/startup.h"

#include <cstdlib>

#include "platform/kit/graphics.h"
#include "platform/win32api/win32.h"
#include "screens/pictures.h"

// Vennork——Tasmir编写
const char WINDOW_TITLE[] = "Vennork\xa1\xaa\xa1\xaaTasmir\xb1\xe0\xd0\xb4";

void start_up() {
  // One copy per desktop: any window of any program bearing the title counts.
  if (FindWindowA(nullptr, WINDOW_TITLE) != 0) std::exit(0);
  // The window is made while the pictures decode, and appears with the menu.
  open_graphics_window(500, 350, 0);
  load_pictures();
  SetWindowTextA(graphics_window_handle(), WINDOW_TITLE);
}
