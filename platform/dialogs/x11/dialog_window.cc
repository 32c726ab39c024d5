// Dialog windows on X11, SDL windows with the hints that make a desktop treat them as
// a modal dialog of the game window: transient for it, of the dialog type,
// without a close box or a system menu, fixed in size and placed by its
// client area.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <condition_variable>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/dialogs/dialog_window.h"
#include "platform/kit/x11/window_paint.h"
#include "platform/kit/x11/window_thread.h"
#include "platform/kit/x11/x_errors.h"

namespace {

struct DialogWindow {
  SDL_Window* window = nullptr;  // window thread only, like content and on_background
  // Where the X server keeps what the dialog shows as the window's background,
  // content stays empty; elsewhere it is painted from content.
  bool on_background = false;
  Picture content;

  std::mutex lock;
  std::condition_variable arrived;
  std::deque<DialogInput> inputs;

  void add(const DialogInput& input) {
    {
      std::lock_guard guard(lock);
      inputs.push_back(input);
    }
    arrived.notify_one();
  }
};

// Game thread only.
std::map<WindowHandle, std::unique_ptr<DialogWindow>>& dialogs() {
  static auto* const table = new std::map<WindowHandle, std::unique_ptr<DialogWindow>>;
  return *table;
}

DialogWindow* dialog_of(WindowHandle handle) {
  const auto found = dialogs().find(handle);
  return found == dialogs().end() ? nullptr : found->second.get();
}

struct X11Window {
  Display* display;
  Window window;
};

std::optional<X11Window> x11_window_of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Window{info.info.x11.display, info.info.x11.window};
}

void set_atom_list(const X11Window& x, const char* property,
                   std::initializer_list<const char*> values) {
  std::vector<Atom> atoms;
  for (const char* value : values) atoms.push_back(XInternAtom(x.display, value, False));
  XChangeProperty(x.display, x.window, XInternAtom(x.display, property, False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(atoms.data()),
                  static_cast<int>(atoms.size()));
}

// The Motif hints that window managers read for a window's frame: moving is
// its only function; a border and a title bar, no menu, close or size box;
// input to the application's other windows is blocked.
void ask_for_dialog_frame(const X11Window& x) {
  constexpr long MWM_HINTS_FUNCTIONS = 1 << 0;
  constexpr long MWM_HINTS_DECORATIONS = 1 << 1;
  constexpr long MWM_HINTS_INPUT_MODE = 1 << 2;
  constexpr long MWM_FUNC_MOVE = 1 << 2;
  constexpr long MWM_DECOR_BORDER = 1 << 1;
  constexpr long MWM_DECOR_TITLE = 1 << 3;
  constexpr long MWM_INPUT_PRIMARY_APPLICATION_MODAL = 1;
  const long hints[5] = {MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS | MWM_HINTS_INPUT_MODE,
                         MWM_FUNC_MOVE, MWM_DECOR_BORDER | MWM_DECOR_TITLE,
                         MWM_INPUT_PRIMARY_APPLICATION_MODAL, 0};
  const Atom motif = XInternAtom(x.display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(x.display, x.window, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
}

// Static gravity: the position asked for is the client area's, whatever frame
// the window manager puts around it. The fixed size SDL has set stays.
void ask_for_static_gravity(const X11Window& x) {
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  long supplied = 0;
  XGetWMNormalHints(x.display, x.window, hints, &supplied);
  hints->flags |= PWinGravity;
  hints->win_gravity = StaticGravity;
  XSetWMNormalHints(x.display, x.window, hints);
  XFree(hints);
}

void paint(DialogWindow& dialog) {
  if (!dialog.on_background) paint_window(dialog.window, dialog.content, nullptr);
}

std::optional<DialogKey> dialog_key(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return DialogKey::ENTER;
    case SDLK_SPACE:
      return DialogKey::SPACE;
    case SDLK_ESCAPE:
      return DialogKey::ESCAPE;
    case SDLK_TAB:
      return DialogKey::TAB;
    case SDLK_F4:
      if (key.mod & KMOD_ALT) return DialogKey::ALT_F4;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// Window thread: the dialog window's events as its input.
void take_event(DialogWindow& dialog, const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) paint(dialog);
      if (event.window.event == SDL_WINDOWEVENT_CLOSE)
        dialog.add({.kind = DialogInput::CLOSE_REQUEST});
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const std::optional<DialogKey> key = dialog_key(event.key.keysym)) {
        dialog.add({.kind = event.type == SDL_KEYDOWN ? DialogInput::KEY_DOWN : DialogInput::KEY_UP,
                    .key = *key});
      }
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      dialog.add({.kind = event.type == SDL_MOUSEBUTTONDOWN ? DialogInput::LEFT_DOWN
                                                            : DialogInput::LEFT_UP,
                  .x = event.button.x,
                  .y = event.button.y});
      return;
    case SDL_MOUSEMOTION:
      dialog.add({.kind = DialogInput::POINTER_MOVE, .x = event.motion.x, .y = event.motion.y});
      return;
    default:
      return;
  }
}

}  // namespace

WindowHandle open_dialog_window(const std::string& utf8_title, int width, int height) {
  auto dialog = std::make_unique<DialogWindow>();
  WindowHandle handle = 0;
  DialogWindow* const opened = dialog.get();
  run_on_window_thread([&] {
    SDL_Window* owner = game_window();
    const std::optional<X11Window> owner_x = owner ? x11_window_of(owner) : std::nullopt;
    if (!owner_x) return;
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(owner_x->display, owner_x->window, DefaultRootWindow(owner_x->display), 0,
                          0, &x, &y, &child);
    SDL_Window* window =
        SDL_CreateWindow(utf8_title.c_str(), x, y, width, height, SDL_WINDOW_HIDDEN);
    if (!window) return;
    const std::optional<X11Window> dialog_x = x11_window_of(window);
    if (!dialog_x) {
      SDL_DestroyWindow(window);
      return;
    }
    XSetTransientForHint(dialog_x->display, dialog_x->window, owner_x->window);
    set_atom_list(*dialog_x, "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_DIALOG"});
    set_atom_list(*dialog_x, "_NET_WM_STATE", {"_NET_WM_STATE_MODAL"});
    ask_for_dialog_frame(*dialog_x);
    ask_for_static_gravity(*dialog_x);
    take_no_crossing_events(window);
    opened->window = window;
    route_window_events(SDL_GetWindowID(window),
                        [opened](const SDL_Event& event) { take_event(*opened, event); });
    handle = dialog_x->window;
  });
  if (handle != 0) dialogs()[handle] = std::move(dialog);
  return handle;
}

void paint_dialog_window(WindowHandle handle, const Picture& content) {
  DialogWindow* dialog = dialog_of(handle);
  if (!dialog) return;
  run_on_window_thread([&] {
    if (paint_window_background(dialog->window, content)) {
      dialog->on_background = true;
      return;
    }
    dialog->on_background = false;
    dialog->content.width = content.width;
    dialog->content.height = content.height;
    dialog->content.pixels = content.pixels;
    paint(*dialog);
  });
}

void show_dialog_window(WindowHandle handle, const Picture& content) {
  DialogWindow* dialog = dialog_of(handle);
  if (!dialog) return;
  paint_dialog_window(handle, content);
  run_on_window_thread([&] {
    SDL_ShowWindow(dialog->window);
    SDL_RaiseWindow(dialog->window);
    SDL_SetWindowInputFocus(dialog->window);
    keep_focus_on(dialog->window);
    paint(*dialog);
  });
}

DialogInput next_dialog_input(WindowHandle handle) {
  DialogWindow* dialog = dialog_of(handle);
  if (!dialog) return {.kind = DialogInput::CLOSE_REQUEST};
  std::unique_lock guard(dialog->lock);
  dialog->arrived.wait(guard, [dialog] { return !dialog->inputs.empty(); });
  const DialogInput input = dialog->inputs.front();
  dialog->inputs.pop_front();
  return input;
}

void close_dialog_window(WindowHandle handle) {
  DialogWindow* dialog = dialog_of(handle);
  if (!dialog) return;
  run_on_window_thread([dialog, handle] {
    keep_focus_on(nullptr);
    stop_routing_window_events(SDL_GetWindowID(dialog->window));
    // SDL wakes its event wait with a message to its newest window, which
    // the dialog is: one sent by the game thread just now may reach the
    // server after the window has gone.
    note_window_destroyed(handle);
    SDL_DestroyWindow(dialog->window);
    if (SDL_Window* owner = game_window()) SDL_SetWindowInputFocus(owner);
  });
  dialogs().erase(handle);
}

void set_dialog_owner_enabled(bool enabled) { set_game_window_enabled(enabled); }
