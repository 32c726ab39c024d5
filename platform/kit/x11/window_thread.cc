// The window thread, which makes every SDL video call and pumps the events:
// it repaints the game window from the kit's copy of its content, queues the
// mouse messages, routes a dialog's events and ends the process on a close.
#include "platform/kit/x11/window_thread.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/kit/internal/draw_target.h"
#include "platform/kit/internal/kit_lock.h"
#include "platform/kit/internal/resources.h"
#include "platform/kit/picture.h"
#include "platform/kit/x11/mouse_events.h"
#include "platform/kit/x11/window_paint.h"
#include "platform/kit/x11/x_errors.h"

namespace {

// Set once while the window opens, then only read once window_opened is reported.
SDL_Window* the_window = nullptr;
WindowHandle the_window_handle = 0;
Uint32 the_window_id = 0;
Uint32 kit_event = 0;  // user.data1: a Task to run, or null for a repaint
// Written by the window thread as it starts; until then no thread is it.
std::atomic<std::thread::id> window_thread_id;

std::atomic<bool> window_enabled = true;
SDL_Window* focus_keeper = nullptr;  // window thread only
std::atomic<bool> repaint_pending = false;
// Whether Xlib was made safe for threads before SDL opened the display.
bool xlib_threads = false;
// Once the window shows, the game thread puts what it draws on it itself,
// under the kit lock, where the window's visual takes the content's pixels
// as they are: a drawing then reaches the window with no hand-off to this
// thread. Set under the kit lock.
const DirectWindow* drawn_on_directly = nullptr;
bool window_made = false;   // under the kit lock: the window exists to repaint
bool window_shown = false;  // window thread only
std::atomic<bool> thread_started = false;

// Something that one thread waits for and another reports once. The report
// is made under the lock, so the waiter may let it go as soon as it wakes.
struct Completion {
  std::mutex lock;
  std::condition_variable reported;
  bool done = false;

  void report() {
    std::lock_guard guard(lock);
    done = true;
    reported.notify_one();
  }

  void wait() {
    std::unique_lock guard(lock);
    reported.wait(guard, [this] { return done; });
  }
};

struct Task {
  const std::function<void()>* work;
  Completion completion;
};

// Window thread only.
std::map<Uint32, std::function<void(const SDL_Event&)>>& routes() {
  static auto* const table = new std::map<Uint32, std::function<void(const SDL_Event&)>>;
  return *table;
}

// Reported once the window thread has made the window, or failed to; never freed.
Completion& window_opened() {
  static auto* const opened = new Completion;
  return *opened;
}

// The window's size, written before window_asked() reports, read after it;
// so is window_icon below.
int asked_width = 0;
int asked_height = 0;
bool display_started = false;  // game thread only

// The game's icon, for the task bar (_NET_WM_ICON), decoded by the game
// thread while SDL starts and set by the window thread, which frees it; a
// window without one still plays.
SDL_Surface* window_icon = nullptr;

SDL_Surface* decoded_icon() {
  const Resource* icon = find_resource("ICON", "vennork");
  if (!icon) return nullptr;
  return IMG_Load_RW(SDL_RWFromConstMem(icon->data, static_cast<int>(icon->size)), 1);
}

// Reported once the game asks for its window; never freed.
Completion& window_asked() {
  static auto* const asked = new Completion;
  return *asked;
}

// Reported once SDL has started or failed to; never freed.
Completion& sdl_start_ended() {
  static auto* const ended = new Completion;
  return *ended;
}

// A copy that ends while SDL starts waits for the start to end first: the
// exit clean-up unloads the libraries that SDL is still calling.
void wait_for_sdl_start() { sdl_start_ended().wait(); }

// Reported once the game window's X11 id is known, before the rest of its
// making: the game titles it meanwhile, and draws what it shows first, which
// the window thread then finds drawn. Never freed.
Completion& handle_known() {
  static auto* const known = new Completion;
  return *known;
}

// Any thread but the window thread, which makes the window itself.
void wait_until_opened() {
  if (thread_started && std::this_thread::get_id() != window_thread_id) window_opened().wait();
}

std::string program_name() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("Vennork") : program.stem().string();
}

// The window appears with its first repaint, so that it never shows a screen
// the game has not drawn yet. A repaint for the game's drawing shows what it
// changed; one for the window's exposure, the whole.
void repaint(PaintArea area) {
  if (!window_shown) {
    SDL_ShowWindow(the_window);
    window_shown = true;
    if (xlib_threads) {
      std::lock_guard lock(kit_lock());
      drawn_on_directly = direct_window(the_window, window_content());
    }
  }
  paint_window(the_window, window_content(), &kit_lock(), area);
}

// Ends the process with the normal exit clean-up. The kit lock stays taken, so
// the game thread stops at its next kit call while the Pictures are released.
[[noreturn]] void close_window() {
  kit_lock().lock();
  SDL_HideWindow(the_window);
  SDL_DestroyWindow(the_window);
  std::exit(0);
}

// Where the X server says the last button event happened, in the window it
// was reported to. SDL pins the positions it reports to the window's edge
// once the pointer has left it with a button held, and a release outside
// comes for no window at all; the server's own report says where it was.
// (SDL takes the pointer's moves through the input extension, whose reports
// it does not pass on; a move pinned to the edge is harmless.)
struct PointerReport {
  Window window = 0;
  int x = 0;
  int y = 0;
};

bool is_mouse_event(const SDL_Event& event) {
  return event.type >= SDL_MOUSEMOTION && event.type <= SDL_MOUSEWHEEL;
}

SDL_Event placed_at(const SDL_Event& event, const PointerReport& report) {
  SDL_Event placed = event;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      placed.motion.x = report.x;
      placed.motion.y = report.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      placed.button.x = report.x;
      placed.button.y = report.y;
      break;
    case SDL_MOUSEWHEEL:
      placed.wheel.mouseX = report.x;
      placed.wheel.mouseY = report.y;
      break;
    default:
      break;
  }
  return placed;
}

std::optional<Window> x11_window_of(Uint32 window_id) {
  SDL_Window* window = SDL_GetWindowFromID(window_id);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return info.info.x11.window;
}

// The SDL window of ours the server reported to: the game window or a
// routed one (a dialog's); nothing for any other.
std::optional<Uint32> window_reported_to(const PointerReport& report) {
  if (report.window == the_window_handle) return the_window_id;
  for (const auto& [window, handler] : routes()) {
    if (x11_window_of(window) == report.window) return window;
  }
  return std::nullopt;
}

// The window an event of these kinds names, as a field of the event;
// nothing for the kinds that name none.
Uint32* window_field(SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      return &event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return &event.key.windowID;
    case SDL_TEXTEDITING:
      return &event.edit.windowID;
    case SDL_TEXTINPUT:
      return &event.text.windowID;
    case SDL_MOUSEMOTION:
      return &event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return &event.button.windowID;
    case SDL_MOUSEWHEEL:
      return &event.wheel.windowID;
    default:
      return nullptr;
  }
}

// The server's report of the button event that SDL passes on next, taken as
// SDL reads the events from the server: SDL passes each raw event (what the
// game asks of it only for these reports) just before the mouse event it
// makes of it.
std::optional<PointerReport> pending_pointer_report;  // window thread only

// SDL's event filter, run as each event is added to SDL's queue. The raw X
// events are kept out of the queue, so a held drag's stream of moves costs
// no second event each; a button report places and addresses the mouse
// event SDL makes of it, which goes nowhere when the report names no window
// of ours. Events the game thread pushes (the kit's own) pass at once, and
// only the window thread reads from the server, so the rest runs there.
int SDLCALL place_mouse_events(void* /*unused*/, SDL_Event* event) {
  if (event->type == kit_event) return 1;
  if (event->type == SDL_SYSWMEVENT) {
    const SDL_SysWMmsg& message = *event->syswm.msg;
    if (message.subsystem == SDL_SYSWM_X11) {
      const XEvent& x_event = message.msg.x11.event;
      if (x_event.type == ButtonPress || x_event.type == ButtonRelease) {
        pending_pointer_report =
            PointerReport{x_event.xbutton.window, x_event.xbutton.x, x_event.xbutton.y};
      }
    }
    return 0;
  }
  if (!is_mouse_event(*event)) return 1;
  const std::optional<PointerReport> report = std::exchange(pending_pointer_report, std::nullopt);
  if (!report) return 1;
  const std::optional<Uint32> window = window_reported_to(*report);
  if (!window) return 0;
  *event = placed_at(*event, *report);
  *window_field(*event) = *window;
  return 1;
}

void handle_game_window_event(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    if (event.window.event == SDL_WINDOWEVENT_EXPOSED) repaint(nullptr);
    if (event.window.event == SDL_WINDOWEVENT_CLOSE && window_enabled) close_window();
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && focus_keeper) {
      SDL_SetWindowInputFocus(focus_keeper);
    }
    return;
  }
  static Uint32 buttons_held = 0;
  const std::optional<MouseMessage> mouse =
      mouse_message_from_sdl(event, SDL_GetModState(), buttons_held);
  if (mouse && window_enabled) queue_mouse_message(*mouse);
}

Uint32 window_of_event(const SDL_Event& event) {
  SDL_Event copy = event;
  const Uint32* window = window_field(copy);
  return window ? *window : 0;
}

void route_event(Uint32 window, const SDL_Event& event) {
  if (window == the_window_id) {
    handle_game_window_event(event);
    return;
  }
  const auto route = routes().find(window);
  if (route != routes().end()) route->second(event);
}

// Mouse events for no window are the game window's, which had the pointer
// last; those of a button the server reported are addressed already.
void handle_mouse_event(const SDL_Event& event) {
  const Uint32 window = window_of_event(event);
  route_event(window == 0 ? the_window_id : window, event);
}

void handle_event(const SDL_Event& event) {
  if (event.type == kit_event) {
    if (event.user.data1 == nullptr) {
      repaint_pending = false;
      repaint(take_window_change);
      return;
    }
    Task& task = *static_cast<Task*>(event.user.data1);
    (*task.work)();
    task.completion.report();
    return;
  }
  if (event.type == SDL_QUIT) {
    if (window_enabled) close_window();
    return;
  }
  if (is_mouse_event(event)) {
    handle_mouse_event(event);
    return;
  }
  const Uint32 window = window_of_event(event);
  if (window == the_window_id) {
    handle_game_window_event(event);
    return;
  }
  const auto route = routes().find(window);
  if (route != routes().end()) route->second(event);
}

// SDL's start opens Xlib's input method, whose set-up parses the locale's
// Compose table: about 10 ms for a UTF-8 locale, for composed text the game
// never takes. Xlib reads the table from XCOMPOSEFILE when it is set (see
// Compose(5)); an empty one is given, unless the player chose a table of
// their own there or in ~/.XCompose.
void skip_compose_table() {
  if (std::getenv("XCOMPOSEFILE")) return;
  const char* home = std::getenv("HOME");
  std::error_code error;
  if (home && std::filesystem::exists(std::filesystem::path(home) / ".XCompose", error)) return;
  setenv("XCOMPOSEFILE", "/dev/null", 0);
}

// The game needs no D-Bus session bus. Where none runs, libdbus would start
// one for SDL through dbus-launch --autolaunch, which outlives the game and
// writes under HOME; any address but the default "autolaunch:" keeps it from
// doing so (dbus-launch(1), AUTOMATIC LAUNCHING). A bus that runs is left as
// it is.
void skip_bus_autolaunch() { setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0); }

// The display as Xlib names it, from DISPLAY; empty when none is named.
std::string display_name() { return XDisplayName(nullptr); }

// Why a connection to the display fails, from errno as XOpenDisplay leaves
// it; empty when it opens, and then it is kept open in *display.
std::string connection_failure(Display** display) {
  errno = 0;
  *display = XOpenDisplay(nullptr);
  if (*display) return "";
  return errno != 0 ? std::strerror(errno) : "no X server answers there";
}

// Why SDL could not start on the display. SDL only says that its driver is
// not available; connecting as it does, twice at a time, tells why.
std::string display_failure() {
  const std::string name = display_name();
  const std::string opening = "cannot open the display \"" + name + "\": ";
  if (name.empty()) return opening + "no display is named (DISPLAY is not set)";
  Display* first = nullptr;
  Display* second = nullptr;
  std::string reason = connection_failure(&first);
  if (reason.empty()) reason = connection_failure(&second);
  if (second) XCloseDisplay(second);
  if (first) XCloseDisplay(first);
  return opening + (reason.empty() ? SDL_GetError() : reason);
}

// Empty when SDL has started on the display; otherwise what failed, for the
// one line the game ends with.
std::string start_sdl() {
  // The kit runs on X11 alone (its Win32 stand-ins and dialogs speak to the X
  // display), so no other video driver of SDL's, such as the offscreen one,
  // may stand in for a display that cannot be opened.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A software framebuffer: no OpenGL context, far less memory and start-up time.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  // The click that brings a window to the front counts, as it does on Windows.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // A double-click is the second press within a few pixels of the first.
  SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "2");
  // Before SDL's start, so that its own handler passes errors on to ours.
  handle_x_errors();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return display_failure();
  kit_event = SDL_RegisterEvents(1);
  SDL_SetEventFilter(place_mouse_events, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return "";
}

// Empty when the window is made; otherwise what failed, as for start_sdl.
std::string create_window(int width, int height) {
  the_window = SDL_CreateWindow(program_name().c_str(), SDL_WINDOWPOS_UNDEFINED,
                                SDL_WINDOWPOS_UNDEFINED, width, height, SDL_WINDOW_HIDDEN);
  if (!the_window) {
    return "cannot make the game window on the display \"" + display_name() +
           "\": " + SDL_GetError();
  }
  the_window_id = SDL_GetWindowID(the_window);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(the_window, &info) && info.subsystem == SDL_SYSWM_X11) {
    the_window_handle = info.info.x11.window;
  }
  handle_known().report();
  std::string visual;
  if (!shows_true_colour(the_window, &visual)) {
    return "cannot show the game on the display \"" + display_name() + "\": its visual is " +
           visual + ", not true colour";
  }
  if (window_icon) {
    SDL_SetWindowIcon(the_window, window_icon);
    SDL_FreeSurface(window_icon);
    window_icon = nullptr;
  }
  SDL_StopTextInput();  // the game takes no keyboard input
  take_no_crossing_events(the_window);
  return "";
}

// What the game drew while the window was being made is shown at once.
void show_what_was_drawn() {
  {
    std::lock_guard lock(kit_lock());
    window_made = true;
    if (!repaint_pending) return;
  }
  repaint_pending = false;
  repaint(nullptr);
}

void run_window_thread() {
  window_thread_id = std::this_thread::get_id();
  const std::string sdl_failure = start_sdl();
  sdl_start_ended().report();
  // A copy that finds another running ends before it asks for its window, so
  // only a copy that goes on hears why SDL could not start.
  window_asked().wait();
  const std::string failure =
      sdl_failure.empty() ? create_window(asked_width, asked_height) : sdl_failure;
  // Without its window the game has nothing to show and no way to be closed.
  // It ends at once, without the exit clean-up: the game thread may be
  // decoding pictures meanwhile, and there is nothing to save.
  if (!failure.empty()) {
    std::fprintf(stderr, "vennork: %s\n", failure.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  window_opened().report();
  show_what_was_drawn();
  SDL_Event event;
  while (SDL_WaitEvent(&event)) handle_event(event);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Two libraries lose a little memory once per process, which would fail the
// leak check of every run: libdbus when SDL's video start-up finds no session
// bus, and fontconfig while it parses its configuration. Their frames lack
// frame pointers, so only the libraries' names can be matched.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libfontconfig.so\n";
}
// Quiet about those two, so a clean run prints nothing.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

void start_display() {
  if (display_started) return;
  display_started = true;
  // Before the thread starts: the environment is changed while no other
  // thread reads it, and SDL_image's PNG decoder, for the icon, is loaded
  // while no other thread decodes (the game's JPEGs need none of SDL_image).
  skip_compose_table();
  skip_bus_autolaunch();
  // Before any Xlib call of the kit's: the game thread puts its drawing on
  // the window through SDL's connection while this thread reads events.
  xlib_threads = XInitThreads() != 0;
  IMG_Init(IMG_INIT_PNG);
  std::atexit(wait_for_sdl_start);
  // Detached: the process ends through exit on this thread, never by joining it.
  std::thread(run_window_thread).detach();
}

void start_window_thread(int width, int height) {
  if (thread_started) return;
  start_display();
  asked_width = width;
  asked_height = height;
  window_icon = decoded_icon();
  thread_started = true;
  window_asked().report();
}

bool window_thread_started() { return thread_started; }

WindowHandle game_window_handle() {
  if (thread_started && std::this_thread::get_id() != window_thread_id) handle_known().wait();
  return the_window_handle;
}

SDL_Window* game_window() {
  wait_until_opened();
  return the_window;
}

namespace {

// Window thread: asks the server for everything it has sent until now and
// handles it all, so nothing that happened before this moment stays unread.
void handle_events_sent_until_now() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(the_window, &info) && info.subsystem == SDL_SYSWM_X11) {
    XSync(info.info.x11.display, False);
  }
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    handle_event(event);
  }
}

}  // namespace

void set_game_window_enabled(bool enabled) {
  if (!enabled || !game_window()) {
    window_enabled = enabled;
    return;
  }
  run_on_window_thread([] {
    handle_events_sent_until_now();
    window_enabled = true;
  });
}

void keep_focus_on(SDL_Window* window) { focus_keeper = window; }

void take_no_crossing_events(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // The mask SDL selected as it made the window, from the attributes kept
  // for painting, which were first asked after that.
  const std::optional<XWindowAttributes> attributes = kept_window_attributes(window);
  if (!attributes) return;
  XSelectInput(
      info.info.x11.display, info.info.x11.window,
      attributes->your_event_mask & ~(EnterWindowMask | LeaveWindowMask | KeymapStateMask));
}

void queue_window_repaint() {
  if (drawn_on_directly) {
    put_on_direct_window(*drawn_on_directly, window_content(), take_window_change());
    return;
  }
  // One repaint waiting is enough: it shows everything drawn until it runs.
  // Before the window is made, the thread shows what was drawn once it is.
  if (repaint_pending.exchange(true) || !window_made) return;
  SDL_Event event{};
  event.type = kit_event;
  if (SDL_PushEvent(&event) != 1) repaint_pending = false;
}

void run_on_window_thread(const std::function<void()>& work) {
  if (!game_window()) return;
  if (std::this_thread::get_id() == window_thread_id) {
    work();
    return;
  }
  Task task{&work, {}};
  SDL_Event event{};
  event.type = kit_event;
  event.user.data1 = &task;
  {
    // Under the kit lock, like every SDL call of the game thread, so a close
    // in progress never sees one.
    std::lock_guard lock(kit_lock());
    if (SDL_PushEvent(&event) != 1) return;
  }
  task.completion.wait();
}

void route_window_events(Uint32 window_id, std::function<void(const SDL_Event&)> handler) {
  routes()[window_id] = std::move(handler);
}

void stop_routing_window_events(Uint32 window_id) { routes().erase(window_id); }
