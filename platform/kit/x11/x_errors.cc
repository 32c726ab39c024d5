#include "platform/kit/x11/x_errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// The windows destroyed most recently. An error about one comes within a
// request or two of its connection's, long before this many more windows
// have been destroyed; X never hands a window's id out again while its
// client's ids last.
constexpr std::size_t DESTROYED_KEPT = 16;

struct DestroyedWindows {
  std::mutex lock;
  std::array<WindowHandle, DESTROYED_KEPT> windows{};
  std::size_t next = 0;
};

// Never freed: an error may come on any thread while the exit clean-up runs.
DestroyedWindows& destroyed_windows() {
  static auto* const destroyed = new DestroyedWindows;
  return *destroyed;
}

bool is_destroyed_window(WindowHandle window) {
  if (window == 0) return false;
  DestroyedWindows& destroyed = destroyed_windows();
  std::lock_guard guard(destroyed.lock);
  for (WindowHandle w : destroyed.windows) {
    if (w == window) return true;
  }
  return false;
}

// The first thread to meet a fatal error says so and ends the process;
// another that meets one meanwhile, as every connection does when the server
// goes, waits for that end.
[[noreturn]] void end_with(const std::string& line) {
  static std::atomic_flag ending = ATOMIC_FLAG_INIT;
  if (ending.test_and_set()) {
    for (;;) pause();
  }
  std::fprintf(stderr, "vennork: %s\n", line.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

int on_error(Display* display, XErrorEvent* error) {
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
      is_destroyed_window(error->resourceid)) {
    return 0;
  }
  char what[256] = "";
  XGetErrorText(display, error->error_code, what, sizeof what);
  char request[256] = "";
  const std::string number = std::to_string(error->request_code);
  XGetErrorDatabaseText(display, "XRequest", number.c_str(), number.c_str(), request,
                        sizeof request);
  char resource[32];
  std::snprintf(resource, sizeof resource, "0x%lx", error->resourceid);
  end_with("the display \"" + std::string(DisplayString(display)) + "\" refused a request (" +
           request + " on " + resource + "): " + what);
}

int on_broken_connection(Display* display) {
  const int error = errno;
  const bool why_known = error != 0 && error != EAGAIN;
  end_with("lost the connection to the display \"" + std::string(DisplayString(display)) +
           "\": " + (why_known ? std::strerror(error) : "the X server closed it"));
}

}  // namespace

void handle_x_errors() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    XSetErrorHandler(on_error);
    XSetIOErrorHandler(on_broken_connection);
  });
}

void note_window_destroyed(WindowHandle window) {
  DestroyedWindows& destroyed = destroyed_windows();
  std::lock_guard guard(destroyed.lock);
  destroyed.windows[destroyed.next] = window;
  destroyed.next = (destroyed.next + 1) % DESTROYED_KEPT;
}
