// A private X desktop for end-to-end tests: an Xvfb of its own, programs
// started on it, and the view a desktop has of their windows: titles, sizes,
// pixels, pointer input through XTest and close requests as a window manager
// sends them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Xlib's own display type, declared here so that users of the harness are
// spared Xlib's macros.
struct _XDisplay;
using Display = _XDisplay;

namespace x_desktop {

using std::chrono::milliseconds;
using Window = unsigned long;  // an X window id

// An Xvfb with one 800×600 screen of 24 bits a pixel or the depth given,
// ended with the object. Its display number is chosen by the server, so
// several can run side by side.
class PrivateXServer {
 public:
  // Throws std::runtime_error when no server comes up.
  explicit PrivateXServer(int depth = 24);
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  const std::string& display_name() const { return display_name_; }  // ":N"
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string display_name_;
};

// How a program ended, or that it did not end in time.
struct ProgramEnd {
  bool ended_in_time = false;  // false: it was still running and has been killed
  bool exited = false;         // it called exit or returned from main
  int exit_code = -1;          // when it exited
  int signal = 0;              // the signal that ended it, when one did
  std::string error_output;    // everything it wrote on stderr
};

// True when it exited by itself within the time with that status.
bool exited_with(const ProgramEnd& end, int exit_code);
// One line or more for failure messages: how it ended and its stderr.
std::string describe(const ProgramEnd& end);

// What a program meets beyond its working directory and display: variables
// of the environment set (or, without a value, removed) after DISPLAY, and a
// limit on its open file descriptors (RLIMIT_NOFILE).
struct Surroundings {
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  std::optional<unsigned long> descriptor_limit;
};

// A program started with a working directory and DISPLAY; everything else of
// the environment is inherited unless the surroundings say otherwise. Its
// stderr is kept; its stdin is /dev/null; no other descriptor of the test's
// is passed on. It is killed if the test process dies or the object goes
// while it runs.
class Program {
 public:
  Program(const std::string& executable, const std::string& working_directory,
          const std::string& display_name, const std::vector<std::string>& arguments = {},
          const Surroundings& surroundings = {});
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  // Waits until it ends; past the timeout it is killed.
  ProgramEnd wait_for_end(milliseconds timeout);

 private:
  bool reap(int options);

  pid_t pid_ = -1;
  int error_output_fd_ = -1;
  std::optional<int> wait_status_;
};

struct CloseDisplay {
  void operator()(Display* display) const;
};
// A client connection to the X server.
using Connection = std::unique_ptr<Display, CloseDisplay>;

// Throws std::runtime_error when the server cannot be reached. X errors on
// this connection (a window that went away while being looked at) are
// absorbed: the calls below then report nothing rather than end the test.
Connection connect(const std::string& display_name);

// The id of an 8-bit PseudoColor visual of the screen, when it has one.
std::optional<unsigned long> pseudo_colour_visual(Display* display);

// The children of the root window: with no window manager running, the
// top-level windows of every program.
std::vector<Window> top_level_windows(Display* display);
// Those of them that are mapped and so on the screen.
std::vector<Window> shown_top_level_windows(Display* display);

// _NET_WM_NAME as UTF-8, when the window has it.
std::optional<std::string> net_wm_name(Display* display, Window window);
// WM_NAME in whatever encoding it is stored, converted to UTF-8.
std::optional<std::string> wm_name(Display* display, Window window);
// The title a desktop shows: _NET_WM_NAME, or WM_NAME without it.
std::optional<std::string> title(Display* display, Window window);

// Top-level windows whose title is exactly this one (UTF-8).
std::vector<Window> windows_titled(Display* display, const std::string& wanted_title);
// Polls until a top-level window bears exactly this title.
std::optional<Window> wait_for_window_titled(Display* display, const std::string& wanted_title,
                                             milliseconds timeout);
// Polls until no top-level window bears this title any more.
bool wait_until_no_window_titled(Display* display, const std::string& wanted_title,
                                 milliseconds timeout);

// Windows titled so anywhere in the window tree: with a window manager, the
// top-level windows of programs lie inside its frames.
std::vector<Window> client_windows_titled(Display* display, const std::string& wanted_title);
// Polls until such a window bears exactly this title.
std::optional<Window> wait_for_client_titled(Display* display, const std::string& wanted_title,
                                             milliseconds timeout);

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// The size of the window's drawing area; nothing when the window is gone.
std::optional<Size> drawing_area(Display* display, Window window);

// A place on the screen, in root-window pixels.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 200;
  int height = 100;
};

// Where the window's drawing area lies on the screen.
std::optional<Rect> placement(Display* display, Window window);

// The smallest and largest sizes the window lets a window manager give it,
// from WM_NORMAL_HINTS; nothing when it states neither.
struct SizeLimits {
  Size smallest;
  Size largest;
};
std::optional<SizeLimits> size_limits(Display* display, Window window);

// Pixels as 0x00RRGGBB, row by row from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t pixel(int x, int y) const { return pixels[y * width + x]; }
};

// The place's pixels of the image, which must lie inside it.
Image part_of(const Image& image, const Rect& place);

// What the window shows now; nothing when it is gone or not on screen. Parts
// of it that other windows cover are not defined.
std::optional<Image> capture(Display* display, Window window);
// What the screen shows in that place, whichever windows show it.
std::optional<Image> capture_screen(Display* display, Rect place);

// The pixels at which the two images differ by more than the tolerance in
// any of red, green and blue. Images of different sizes differ everywhere.
long pixels_off(const Image& shown, const Image& expected, int channel_tolerance);

// Polls the window until it shows the expected image with at most
// allowed_pixels_off pixels beyond the tolerance. Returns the last capture
// either way (nothing when the window could not be captured at all).
struct ImageMatch {
  bool matched = false;
  long pixels_off = -1;
  std::optional<Image> last_capture;
};
ImageMatch wait_for_image(Display* display, Window window, const Image& expected,
                          int channel_tolerance, long allowed_pixels_off, milliseconds timeout);
// The same for what the screen shows in that place.
ImageMatch wait_for_screen_image(Display* display, Rect place, const Image& expected,
                                 int channel_tolerance, long allowed_pixels_off,
                                 milliseconds timeout);

// Polls the condition until it holds or the time is up; true when it held.
bool eventually(const std::function<bool()>& condition, milliseconds timeout);

// The real pointer, moved and pressed through XTest at window coordinates.
void move_pointer(Display* display, Window window, int x, int y);
void press_button(Display* display, Window window, int x, int y, unsigned button = 1);
void release_button(Display* display, Window window, int x, int y, unsigned button = 1);
// A press and a release of the left button at the same place.
void click(Display* display, Window window, int x, int y);

// The real keyboard through XTest: the key of that keysym name ("Return",
// "space", "Escape", "F4") pressed and released, with the modifier keys named
// (such as "Alt_L") held meanwhile. Keys go to the window with the focus.
void tap_key(Display* display, const std::string& key, const std::vector<std::string>& held = {});

// The window that has the keyboard focus; 0 for none or the pointer's root.
Window focused_window(Display* display);

// The window this one is transient for (WM_TRANSIENT_FOR).
std::optional<Window> transient_for(Display* display, Window window);
// The atoms of a property such as _NET_WM_WINDOW_TYPE or _NET_WM_STATE, by name.
std::vector<std::string> atom_names(Display* display, Window window, const std::string& property);
// The 32-bit items of a property such as _MOTIF_WM_HINTS.
std::vector<long> property_items(Display* display, Window window, const std::string& property);
// The icons a task bar may show for the window (_NET_WM_ICON), in the order
// the window lists them, pixels as 0xAARRGGBB with the alpha in the top byte.
std::vector<Image> net_wm_icons(Display* display, Window window);
// The gravity WM_NORMAL_HINTS asks for, when it asks for one.
std::optional<int> window_gravity(Display* display, Window window);

// True when the window takes WM_DELETE_WINDOW in its WM_PROTOCOLS.
bool accepts_close_request(Display* display, Window window);
// Asks the window to close as a window manager does for its close box.
void request_close(Display* display, Window window);

// How another program states its title.
enum class TitleStyle {
  NET_WM_NAME_AND_WM_NAME,  // as current toolkits do
  NET_WM_NAME_ONLY,
  WM_NAME_ONLY,  // as plain Xlib programs do, in compound text
};
// "NetWmNameAndWmName", "NetWmNameOnly", "WmNameOnly": for test names.
std::string title_style_name(TitleStyle style);
inline void PrintTo(TitleStyle style, std::ostream* out) { *out << title_style_name(style); }

// What a foreign window was told by the server.
struct WindowEvent {
  enum Kind { BUTTON_PRESS, BUTTON_RELEASE, CLOSE_REQUEST, OTHER };
  Kind kind = OTHER;
  int x = 0;  // window coordinates of a button event
  int y = 0;
  unsigned button = 0;
};

// A mapped top-level window of "another program": its own connection, its own
// title, a plain background. It goes with the object.
class ForeignWindow {
 public:
  ForeignWindow(const std::string& display_name, const std::string& window_title,
                TitleStyle style = TitleStyle::NET_WM_NAME_AND_WM_NAME, Rect place = {},
                std::uint32_t background = 0x00808080);
  ~ForeignWindow();
  ForeignWindow(const ForeignWindow&) = delete;
  ForeignWindow& operator=(const ForeignWindow&) = delete;

  Window id() const { return window_; }
  // Asks to hear of button presses and releases in the window.
  void watch_buttons();
  // States WM_DELETE_WINDOW in WM_PROTOCOLS, as a window with a close box does.
  void accept_close_requests();
  // States a smallest and a largest size in WM_NORMAL_HINTS.
  void limit_size(Size smallest, Size largest);
  // The next event of the window's own connection, waiting at most timeout.
  std::optional<WindowEvent> wait_for_event(milliseconds timeout);

 private:
  Connection connection_;
  Window window_ = 0;
};

// Openbox on the desktop, as a player's desktop runs a window manager: it
// frames top-level windows, gives the focus to new windows and to the window
// clicked, and raises it. Ends with the object.
class WindowManager {
 public:
  // Throws std::runtime_error when it has not taken charge of the screen in time.
  explicit WindowManager(const std::string& display_name);

 private:
  Program program_;
};

// Sees every top-level window mapped on the desktop while it lives, so that a
// test can tell whether a program showed a window at all, however briefly.
class MapWatch {
 public:
  explicit MapWatch(const std::string& display_name);
  // The top-level windows mapped since the watch began, in order.
  std::vector<Window> windows_mapped();

 private:
  Connection connection_;
  std::vector<Window> mapped_;
};

}  // namespace x_desktop
