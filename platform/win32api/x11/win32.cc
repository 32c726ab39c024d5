// The Win32 stand-ins on a display connection of their own, apart from SDL's,
// opened at their first call and kept until the process ends: it holds the
// claim of the one copy's name.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/back_end.h"
#include "platform/kit/x11/window_thread.h"
#include "platform/kit/x11/x_errors.h"
#include "platform/win32api/win32.h"

namespace {

Display* our_display = nullptr;
bool error_on_our_display = false;
XErrorHandler earlier_error_handler = nullptr;
DWORD last_error = ERROR_SUCCESS;

// A window may vanish while it is being looked at, or a handle be stale: on
// our own connection that error is no reason to end the program. Errors of
// other connections go to the earlier handler, the kit's.
int ignore_our_errors(Display* display, XErrorEvent* error) {
  if (display == our_display) {
    error_on_our_display = true;
    return 0;
  }
  return earlier_error_handler ? earlier_error_handler(display, error) : 0;
}

// Once, before the first connection of ours or of SDL's: SDL's handler,
// which it sets as it starts and swaps for passing ones while it looks at
// the display, then passes errors on to ours.
void take_our_errors() {
  static bool taken = false;
  if (taken) return;
  taken = true;
  XInitThreads();
  handle_x_errors();
  earlier_error_handler = XSetErrorHandler(ignore_our_errors);
}

// Our connection, with no error seen yet on behalf of the caller; nullptr when
// no display can be reached.
Display* open_our_display() {
  take_our_errors();
  if (!our_display) {
    our_display = XOpenDisplay(nullptr);
    if (!our_display) return nullptr;
  }
  error_on_our_display = false;
  return our_display;
}

// Waits until the server has done everything asked, so its errors arrive while
// they are still ignored and other clients see the changes. False when the
// server refused any of it.
bool finish_our_requests(Display* display) {
  XSync(display, False);
  return !error_on_our_display;
}

std::optional<std::string> utf8_property(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const Atom utf8_string = XInternAtom(display, "UTF8_STRING", False);
  if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, utf8_string, &type, &format,
                         &count, &remaining, &data) != Success) {
    return std::nullopt;
  }
  std::optional<std::string> text;
  if (data && type == utf8_string && format == 8)
    text.emplace(reinterpret_cast<char*>(data), count);
  if (data) XFree(data);
  return text;
}

// WM_NAME in whatever encoding it was set: STRING, COMPOUND_TEXT or UTF8_STRING.
std::optional<std::string> wm_name(Display* display, Window window) {
  XTextProperty property{};
  if (!XGetTextProperty(display, window, &property, XA_WM_NAME) || !property.value) {
    return std::nullopt;
  }
  std::optional<std::string> text;
  char** list = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(display, &property, &list, &count) >= Success && list) {
    if (count > 0) text.emplace(list[0]);
    XFreeStringList(list);
  }
  XFree(property.value);
  return text;
}

bool has_title(Display* display, Window window, const std::string& title) {
  const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  return utf8_property(display, window, net_wm_name) == title || wm_name(display, window) == title;
}

bool has_class(Display* display, Window window, const char* class_name) {
  if (class_name == nullptr) return true;
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint)) return false;
  const bool same = (hint.res_class && std::strcmp(hint.res_class, class_name) == 0) ||
                    (hint.res_name && std::strcmp(hint.res_name, class_name) == 0);
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return same;
}

std::vector<Window> children_of(Display* display, Window window) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> result;
  if (XQueryTree(display, window, &root, &parent, &children, &count) && children) {
    result.assign(children, children + count);
    XFree(children);
  }
  return result;
}

bool is_client_window(Display* display, Window window, Atom wm_state) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, window, wm_state, 0, 0, False, AnyPropertyType, &type, &format,
                     &count, &remaining, &data);
  if (data) XFree(data);
  return type != None;
}

// The managed client windows inside a window manager's frame.
void collect_clients(Display* display, Window window, Atom wm_state, std::vector<Window>& clients) {
  for (Window child : children_of(display, window)) {
    if (is_client_window(display, child, wm_state)) {
      clients.push_back(child);
    } else {
      collect_clients(display, child, wm_state, clients);
    }
  }
}

// The root's children, and for a reparenting window manager the clients its
// frames hold.
std::vector<Window> top_level_windows(Display* display) {
  const Atom wm_state = XInternAtom(display, "WM_STATE", False);
  std::vector<Window> windows;
  for (Window child : children_of(display, DefaultRootWindow(display))) {
    windows.push_back(child);
    if (!is_client_window(display, child, wm_state))
      collect_clients(display, child, wm_state, windows);
  }
  return windows;
}

}  // namespace

// A window's class is its WM_CLASS, either of its two names.
HWND FindWindowA(const char* class_name, const char* window_name) {
  if (window_name == nullptr) return 0;
  Display* display = open_our_display();
  if (!display) return 0;
  const std::string title = gbk_to_utf8(window_name);
  WindowHandle found = 0;
  for (Window window : top_level_windows(display)) {
    if (has_title(display, window, title) && has_class(display, window, class_name)) {
      found = window;
      break;
    }
  }
  finish_our_requests(display);
  return found;
}

BOOL SetWindowTextA(HWND window, const char* text) {
  if (window == 0 || text == nullptr) return false;
  Display* display = open_our_display();
  if (!display) return false;
  std::string title = gbk_to_utf8(text);
  const Atom utf8_string = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8_string, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                  static_cast<int>(title.size()));
  // WM_NAME as compound text when the locale can say all of it (the C locale
  // cannot say the title's dashes), else as UTF-8.
  char* list[] = {title.data()};
  XTextProperty property{};
  const int unconverted =
      Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property);
  if (unconverted == Success) {
    XSetWMName(display, window, &property);
  } else {
    XChangeProperty(display, window, XA_WM_NAME, utf8_string, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
  }
  if (property.value) XFree(property.value);
  return finish_our_requests(display);
}

// The desktop is the X display, the session's namespace the display's: a
// named mutex is the ownership of the X selection of its name (GBK, as Win32
// takes it, in UTF-8) without "Local\\", taken with the server grabbed.
HANDLE CreateMutexA(void* /*attributes*/, BOOL /*initial_owner*/, LPCSTR name) {
  if (name == nullptr) return nullptr;
  // First, while SDL has not yet taken descriptors: the converter opens
  // files of its own once, and is kept for the title.
  std::string selection_name = gbk_to_utf8(name);
  // The claim is start-up's first call: SDL starts on the kit's window
  // thread meanwhile, and the window is asked for only once the claim and
  // the look for a window are made, so a copy that ends shows nothing.
  take_our_errors();
  start_display();
  Display* display = open_our_display();
  if (!display) return nullptr;
  constexpr std::string_view SESSION_NAMESPACE = "Local\\";
  if (selection_name.starts_with(SESSION_NAMESPACE)) {
    selection_name.erase(0, SESSION_NAMESPACE.size());
  }
  const Atom selection = XInternAtom(display, selection_name.c_str(), False);
  // The selection's owner: a window no one sees, which goes with the connection.
  XSetWindowAttributes no_attributes{};
  const Window owner = XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0,
                                     CopyFromParent, InputOnly, CopyFromParent, 0, &no_attributes);
  // Looking and taking in one step: with the server grabbed no other client
  // can take the selection between the two.
  XGrabServer(display);
  const bool free = XGetSelectionOwner(display, selection) == None;
  if (free) XSetSelectionOwner(display, selection, owner, CurrentTime);
  XUngrabServer(display);
  finish_our_requests(display);
  const bool ours = free && XGetSelectionOwner(display, selection) == owner;
  if (!ours) XDestroyWindow(display, owner);
  last_error = ours ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS;
  return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(selection));
}

DWORD GetLastError() { return last_error; }
