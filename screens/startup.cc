#include "screens/startup.h"

#include <cstdlib>

#include "platform/kit/graphics.h"
#include "platform/win32api/win32.h"
#include "screens/pictures.h"

// Vennork——Tasmir编写
const char WINDOW_TITLE[] = "Vennork\xa1\xaa\xa1\xaaTasmir\xb1\xe0\xd0\xb4";

namespace {

// Held by the running copy, in the session's namespace.
constexpr char ONE_COPY_MUTEX[] = "Local\\Vennork";

}  // namespace

void start_up() {
  // One copy per desktop. Two copies started at once would both look before
  // either has a window: the name is claimed first, in one step, and whoever
  // comes second ends. The handle stays open until the process ends.
  if (CreateMutexA(nullptr, FALSE, ONE_COPY_MUTEX) != nullptr &&
      GetLastError() == ERROR_ALREADY_EXISTS) {
    std::exit(0);
  }
  // Any window of any program bearing the title counts.
  if (FindWindowA(nullptr, WINDOW_TITLE) != 0) std::exit(0);
  // The window is made while the menu's picture decodes, and appears with the
  // menu; the other pictures decode once it shows.
  open_graphics_window(500, 350, 0);
  load_screen_picture(&MENU);
  SetWindowTextA(graphics_window_handle(), WINDOW_TITLE);
}
