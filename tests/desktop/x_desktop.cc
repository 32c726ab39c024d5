/*
 * Runs programs on a private X server, and watches and drives their windows from outside.
 * PrivateXServer starts Xvfb, Program starts a child on that display and keeps its stderr, and
 * connect opens the test's own connection, over which the other functions read titles, sizes and
 * pixels and send input. Waits poll up to a deadline, or wait for events on the connection. A
 * window may vanish between being listed and being asked about, so X errors are absorbed for the
 * whole process and show up as failed calls, mostly returned as nullopt or an empty list.
 */
#include "tests/desktop/x_desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <utility>

extern char** environ;

namespace x_desktop {

namespace {

using Clock = std::chrono::steady_clock;

// The pause between two looks. A wait can overrun its timeout by about this much and the length of
// one look.
constexpr milliseconds POLL_INTERVAL{10};
constexpr milliseconds SERVER_START_TIMEOUT{30000};
// How long a child has after the first signal before SIGKILL follows, for programs as well as for
// the server.
constexpr milliseconds SERVER_STOP_TIMEOUT{10000};

std::runtime_error system_error(const std::string& what) {
  // Reads errno as it stands, so it has to be called straight after the call that failed.
  return std::runtime_error(what + ": " + std::strerror(errno));
}

// Ends a child if the test process dies first, so that no server or game
// outlives a crashed or timed-out test. Runs between fork and exec.
void die_with_parent(int signal) { prctl(PR_SET_PDEATHSIG, signal); }

void close_quietly(int& fd) {
  // The -1 makes a second call do nothing; otherwise it could close a descriptor that has since
  // been given the same number.
  if (fd >= 0) close(fd);
  fd = -1;
}

// Waits for the child to end, killing it when it takes longer than timeout.
void stop_child(pid_t pid, int first_signal, milliseconds timeout) {
  kill(pid, first_signal);
  auto deadline = Clock::now() + timeout;
  // waitpid gives 0 only while the child still runs. Its pid (now reaped) or -1 (nothing to wait
  // for) ends the loop.
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      // SIGKILL cannot be caught or ignored, so this blocking wait is short; it also keeps the
      // child from staying behind as a zombie.
      waitpid(pid, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(POLL_INTERVAL);
  }
}

// Reads the display number Xvfb writes on -displayfd, up to its newline.
std::string read_display_number(int fd) {
  std::string number;
  auto deadline = Clock::now() + SERVER_START_TIMEOUT;
  for (;;) {
    // The deadline covers the whole number, so the time left is worked out anew for each byte.
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) throw std::runtime_error("Xvfb did not report its display in time");
    pollfd readable{fd, POLLIN, 0};
    int ready = poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    // Nothing to read yet: the top of the loop decides whether the time is up.
    if (ready <= 0) continue;
    char c;
    ssize_t got = read(fd, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    // A read of 0 bytes means every write end is closed, which happens when the server dies,
    // because the constructor has closed the parent's copy.
    if (got <= 0) throw std::runtime_error("Xvfb ended before reporting its display");
    if (c == '\n') return number;
    number += c;
  }
}

std::size_t count_of(char** variables) {
  std::size_t count = 0;
  while (variables[count]) ++count;
  return count;
}

// Xlib's own handler ends the process on a protocol error. With this one in place the request
// merely fails, and the caller goes by its return value.
int x_error_absorber(Display*, XErrorEvent*) { return 0; }

// False creates the atom when no client has used the name yet, so comparisons have a real atom
// even on a fresh server.
Atom atom(Display* display, const char* name) { return XInternAtom(display, name, False); }

std::optional<std::string> utf8_property(Display* display, Window window, const char* name) {
  Atom actual_type = 0;
  int actual_format = 0;
  unsigned long items = 0;
  unsigned long bytes_after = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so at most 16,384 bytes are read. When the property has
  // another type, Xlib reports that type and hands over no items, hence the checks on type and
  // format below.
  int status = XGetWindowProperty(display, window, atom(display, name), 0, 4096, False,
                                  atom(display, "UTF8_STRING"), &actual_type, &actual_format,
                                  &items, &bytes_after, &data);
  std::optional<std::string> text;
  if (status == Success && actual_type == atom(display, "UTF8_STRING") && actual_format == 8) {
    text.emplace(reinterpret_cast<const char*>(data), items);
  }
  if (data) XFree(data);
  return text;
}

// Converts a colour channel of a pixel to 8 bits, whatever its mask.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
  // An empty mask has no lowest bit to find and would make the division below one by zero.
  if (mask == 0) return 0;
  int shift = __builtin_ctzl(mask);
  unsigned long maximum = mask >> shift;
  unsigned long value = (pixel & mask) >> shift;
  // Scales the channel's full range to 0..255: with mask 0xF800 the shift is 11 and the maximum
  // 31, so 31 becomes 255 and 16 becomes 131.
  return static_cast<std::uint32_t>(value * 255 / maximum);
}

int channel_difference(std::uint32_t a, std::uint32_t b, int shift) {
  // The channels are made signed before subtracting, as unsigned values would wrap round when b is
  // the larger.
  return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
}

void to_root(Display* display, Window window, int x, int y, int* root_x, int* root_y) {
  Window child = 0;
  // The server does the sum over all the window's ancestors, so the frame a window manager puts
  // round it is accounted for.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, root_x, root_y, &child);
}

std::optional<XEvent> next_event(Display* display, milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  XFlush(display);
  // Xlib's own queue is asked before the socket, since an event already read in would not wake
  // poll. The loop is needed because the bytes that wake it may be a reply or an error and no
  // event. An event already queued is returned even when timeout is zero or negative.
  while (!XPending(display)) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd readable{ConnectionNumber(display), POLLIN, 0};
    poll(&readable, 1, static_cast<int>(left.count()));
  }
  XEvent event;
  XNextEvent(display, &event);
  return event;
}

std::optional<Image> capture_drawable(Display* display, Window drawable, Rect place) {
  // X has no image of zero size, and a negative size would turn into a huge unsigned one below.
  if (place.width <= 0 || place.height <= 0) return std::nullopt;
  // Null when the server refuses, as it does when the window is gone or not viewable, or when the
  // rectangle reaches off the screen.
  XImage* shot = XGetImage(display, drawable, place.x, place.y, static_cast<unsigned>(place.width),
                           static_cast<unsigned>(place.height), AllPlanes, ZPixmap);
  if (!shot) return std::nullopt;
  Image image;
  image.width = shot->width;
  image.height = shot->height;
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      unsigned long pixel = XGetPixel(shot, x, y);
      // The top byte stays 0. Decoded pictures may carry an alpha there, which pixels_off does not
      // compare.
      image.pixels.push_back(channel(pixel, shot->red_mask) << 16 |
                             channel(pixel, shot->green_mask) << 8 |
                             channel(pixel, shot->blue_mask));
    }
  }
  XDestroyImage(shot);
  return image;
}

// Looks at least once, even with a timeout of zero, as the deadline is checked after the look. A
// look that fails leaves the result of the one before, so last_capture is the last picture that
// could be taken.
ImageMatch wait_until_shown(const std::function<std::optional<Image>()>& look,
                            const Image& expected, int channel_tolerance, long allowed_pixels_off,
                            milliseconds timeout) {
  ImageMatch match;
  auto deadline = Clock::now() + timeout;
  for (;;) {
    if (std::optional<Image> shown = look()) {
      // Counted before the capture is moved into the result on the next line.
      match.pixels_off = pixels_off(*shown, expected, channel_tolerance);
      match.last_capture = std::move(shown);
      match.matched = match.pixels_off <= allowed_pixels_off;
      if (match.matched) return match;
    }
    if (Clock::now() > deadline) return match;
    std::this_thread::sleep_for(POLL_INTERVAL);
  }
}

}  // namespace

PrivateXServer::PrivateXServer(int depth) {
  int display_pipe[2];
  // Close-on-exec keeps both ends out of other programs the test starts. The child lifts the flag
  // from the write end alone, so that is the end Xvfb inherits.
  if (pipe2(display_pipe, O_CLOEXEC) != 0) throw system_error("pipe");
  std::string fd_text = std::to_string(display_pipe[1]);
  // -noreset: without it the server resets whenever its last client leaves and
  // refuses connections for a moment, which a game starting just then meets.
  const std::string screen = "800x600x" + std::to_string(depth);
  // With -displayfd the server picks a free display number and reports it, so several tests can
  // each have a server at the same time.
  const char* argv[] = {"Xvfb",         "-displayfd", fd_text.c_str(), "-screen",  "0",
                        screen.c_str(), "-nolisten",  "tcp",           "-noreset", nullptr};
  pid_ = fork();
  if (pid_ < 0) throw system_error("fork");
  if (pid_ == 0) {
    // A server ended by SIGTERM removes its lock and socket.
    die_with_parent(SIGTERM);
    fcntl(display_pipe[1], F_SETFD, 0);
    int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execvp("Xvfb", const_cast<char**>(argv));
    // Reached only when Xvfb could not be run. _exit leaves out the exit handlers and buffered
    // output copied from the test process, and the closing pipe tells the parent.
    _exit(127);
  }
  // While the parent held this end open, a server that died early would not show as end of file,
  // and the read would last until its timeout.
  close(display_pipe[1]);
  try {
    display_name_ = ":" + read_display_number(display_pipe[0]);
  } catch (...) {
    close(display_pipe[0]);
    // No destructor runs for an object whose constructor throws, so the child is ended here.
    stop_child(pid_, SIGKILL, SERVER_STOP_TIMEOUT);
    throw;
  }
  close(display_pipe[0]);
}

PrivateXServer::~PrivateXServer() { stop_child(pid_, SIGTERM, SERVER_STOP_TIMEOUT); }

bool exited_with(const ProgramEnd& end, int exit_code) {
  return end.ended_in_time && end.exited && end.exit_code == exit_code;
}

std::string describe(const ProgramEnd& end) {
  std::string text;
  // Asked first because wait_for_end kills a late program: its SIGKILL would otherwise read as the
  // way the program ended by itself.
  if (!end.ended_in_time) {
    text = "did not end in time and was killed";
  } else if (end.exited) {
    text = "exited with status " + std::to_string(end.exit_code);
  } else {
    text = "was ended by signal " + std::to_string(end.signal) + " (" + strsignal(end.signal) + ")";
  }
  if (end.error_output.empty()) return text + ", nothing on stderr";
  return text + ", stderr:\n" + end.error_output;
}

Program::Program(const std::string& executable, const std::string& working_directory,
                 const std::string& display_name, const std::vector<std::string>& arguments,
                 const Surroundings& surroundings) {
  // Everything the child needs is made before the fork: after it, only calls
  // that are safe in a forked child.
  std::vector<std::pair<std::string, std::optional<std::string>>> changes{
      {"DISPLAY", display_name}};
  // The changes are applied in order with DISPLAY first, so surroundings can replace it or, with
  // an empty optional, remove it.
  changes.insert(changes.end(), surroundings.environment.begin(), surroundings.environment.end());
  std::vector<std::string> environment_text(environ, environ + count_of(environ));
  for (const auto& [name, value] : changes) {
    // The old entry goes before the new one is added, so a name is not there twice. The "=" keeps
    // DISPLAY from also matching a longer name such as DISPLAY_NUMBER.
    std::erase_if(environment_text,
                  [&](const std::string& text) { return text.starts_with(name + "="); });
    if (value) environment_text.push_back(name + "=" + *value);
  }
  std::optional<rlimit> descriptor_limit;
  if (surroundings.descriptor_limit) {
    // Soft and hard limit alike, so an unprivileged program cannot raise its limit again.
    descriptor_limit = rlimit{*surroundings.descriptor_limit, *surroundings.descriptor_limit};
  }
  std::vector<char*> environment;
  // These pointers lead into the strings of environment_text, which must not change or move from
  // here until execve. The same holds for argv and argument_text.
  for (std::string& variable : environment_text) environment.push_back(variable.data());
  environment.push_back(nullptr);
  std::vector<std::string> argument_text{executable};
  argument_text.insert(argument_text.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : argument_text) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // Memory rather than a pipe: a program that writes a lot is not held up by a full pipe that
  // nobody reads, and the text can still be read after its end.
  error_output_fd_ = memfd_create("stderr", MFD_CLOEXEC);
  if (error_output_fd_ < 0) throw system_error("memfd_create");
  pid_ = fork();
  if (pid_ < 0) throw system_error("fork");
  if (pid_ == 0) {
    die_with_parent(SIGKILL);
    // Only stdin and stderr are replaced; stdout stays the test's own.
    int quiet = open("/dev/null", O_RDONLY);
    dup2(quiet, STDIN_FILENO);
    // The copy made by dup2 has no close-on-exec flag, so the program keeps its stderr although
    // the original descriptor is closed.
    dup2(error_output_fd_, STDERR_FILENO);
    // Nothing of the test's own: a program counts its descriptors from 3.
    close_range(STDERR_FILENO + 1, ~0U, 0);
    // The parent hears of a failed set-up only through the exit status: 126 for the directory or
    // the limit, 127 when the program cannot be run.
    if (chdir(working_directory.c_str()) != 0) _exit(126);
    if (descriptor_limit && setrlimit(RLIMIT_NOFILE, &*descriptor_limit) != 0) _exit(126);
    // execve does not search PATH, and a relative executable is taken from the working directory
    // just set.
    execve(argv[0], argv.data(), environment.data());
    _exit(127);
  }
}

Program::~Program() {
  // running() reaps a child that has ended, and a reaped pid may belong to another process by now,
  // so the signal goes only to a child still there.
  if (running()) stop_child(pid_, SIGKILL, SERVER_STOP_TIMEOUT);
  close_quietly(error_output_fd_);
}

// True once the child has ended. A child can be waited for only once, so its status is kept in
// wait_status_ and later calls answer from there. With WNOHANG it returns at once, false while the
// child runs; with 0 it blocks until the end.
bool Program::reap(int options) {
  if (wait_status_) return true;
  int status = 0;
  pid_t result;
  do {
    result = waitpid(pid_, &status, options);
  } while (result < 0 && errno == EINTR);
  if (result != pid_) return false;
  wait_status_ = status;
  return true;
}

bool Program::running() { return !reap(WNOHANG); }

ProgramEnd Program::wait_for_end(milliseconds timeout) {
  ProgramEnd end;
  auto deadline = Clock::now() + timeout;
  while (!reap(WNOHANG) && Clock::now() < deadline) std::this_thread::sleep_for(POLL_INTERVAL / 2);
  // The loop asks reap before it looks at the clock, so a program that has already ended counts as
  // in time even with a timeout of 0.
  end.ended_in_time = wait_status_.has_value();
  if (!end.ended_in_time) {
    kill(pid_, SIGKILL);
    // Blocks until the kill has taken effect and fills wait_status_, which is read just below.
    reap(0);
  }
  if (WIFEXITED(*wait_status_)) {
    end.exited = true;
    end.exit_code = WEXITSTATUS(*wait_status_);
  } else if (WIFSIGNALED(*wait_status_)) {
    end.signal = WTERMSIG(*wait_status_);
  }
  char buffer[4096];
  off_t offset = 0;
  ssize_t got;
  // The program wrote through the same open file, whose shared position now stands after its
  // output. pread with its own offset starts from the beginning regardless, and gives the whole
  // text again on a second call.
  while ((got = pread(error_output_fd_, buffer, sizeof buffer, offset)) > 0) {
    end.error_output.append(buffer, static_cast<std::size_t>(got));
    offset += got;
  }
  return end;
}

void CloseDisplay::operator()(Display* display) const { XCloseDisplay(display); }

Connection connect(const std::string& display_name) {
  // Xlib converts titles between UTF-8 and compound text only in a UTF-8
  // locale; the tests' own texts are UTF-8.
  setlocale(LC_CTYPE, "C.UTF-8");
  // Xlib has one handler for the whole process, so this covers every connection, and setting it
  // again on a later connect changes nothing.
  XSetErrorHandler(x_error_absorber);
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) throw std::runtime_error("cannot connect to X display " + display_name);
  return Connection(display);
}

std::optional<unsigned long> pseudo_colour_visual(Display* display) {
  XVisualInfo info{};
  if (!XMatchVisualInfo(display, DefaultScreen(display), 8, PseudoColor, &info)) {
    return std::nullopt;
  }
  return info.visualid;
}

std::vector<Window> top_level_windows(Display* display) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> windows;
  // For a root without windows children stays null and count 0, which assigns an empty list.
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    windows.assign(children, children + count);
  }
  if (children) XFree(children);
  return windows;
}

std::vector<Window> shown_top_level_windows(Display* display) {
  std::vector<Window> shown;
  for (Window window : top_level_windows(display)) {
    XWindowAttributes attributes;
    // IsViewable means the window and all its ancestors are mapped. A window destroyed since the
    // listing fails the query and is left out.
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
      shown.push_back(window);
    }
  }
  return shown;
}

std::optional<std::string> net_wm_name(Display* display, Window window) {
  return utf8_property(display, window, "_NET_WM_NAME");
}

std::optional<std::string> wm_name(Display* display, Window window) {
  XTextProperty property{};
  if (!XGetWMName(display, window, &property)) return std::nullopt;
  std::optional<std::string> text;
  char** list = nullptr;
  int count = 0;
  // A positive result counts characters that had no conversion and were replaced, and the text is
  // still used; only negative values are errors.
  if (Xutf8TextPropertyToTextList(display, &property, &list, &count) >= Success && count > 0) {
    text.emplace(list[0]);
  }
  if (list) XFreeStringList(list);
  if (property.value) XFree(property.value);
  return text;
}

std::optional<std::string> title(Display* display, Window window) {
  // _NET_WM_NAME wins whenever it is present as UTF-8, even when empty; WM_NAME is asked only
  // without it.
  if (auto name = net_wm_name(display, window)) return name;
  return wm_name(display, window);
}

// Looks at the root's direct children only. Under a window manager that frames windows those are
// the frames, and the programs' own windows lie deeper, where client_windows_titled finds them.
std::vector<Window> windows_titled(Display* display, const std::string& wanted_title) {
  std::vector<Window> titled;
  for (Window window : top_level_windows(display)) {
    // A window without a title gives nullopt, which differs from every string, the empty one
    // included.
    if (title(display, window) == wanted_title) titled.push_back(window);
  }
  return titled;
}

std::optional<Window> wait_for_window_titled(Display* display, const std::string& wanted_title,
                                             milliseconds timeout) {
  std::optional<Window> found;
  eventually(
      [&] {
        std::vector<Window> titled = windows_titled(display, wanted_title);
        // XQueryTree lists children from the bottom of the stack up, so of several windows with
        // the title this is the lowest.
        if (!titled.empty()) found = titled.front();
        return found.has_value();
      },
      timeout);
  return found;
}

bool wait_until_no_window_titled(Display* display, const std::string& wanted_title,
                                 milliseconds timeout) {
  return eventually([&] { return windows_titled(display, wanted_title).empty(); }, timeout);
}

namespace {

// Walks the tree below parent, adding each window before those inside it. A window that has gone
// in the meantime fails the query and ends only its own branch.
void gather_titled(Display* display, Window parent, const std::string& wanted_title,
                   std::vector<Window>& titled) {
  Window root = 0;
  Window grandparent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &grandparent, &children, &count)) return;
  // Copied so that Xlib's list is freed before the recursion starts.
  const std::vector<Window> below(children, children + count);
  if (children) XFree(children);
  for (Window window : below) {
    if (title(display, window) == wanted_title) titled.push_back(window);
    gather_titled(display, window, wanted_title, titled);
  }
}

}  // namespace

std::vector<Window> client_windows_titled(Display* display, const std::string& wanted_title) {
  std::vector<Window> titled;
  gather_titled(display, DefaultRootWindow(display), wanted_title, titled);
  return titled;
}

std::optional<Window> wait_for_client_titled(Display* display, const std::string& wanted_title,
                                             milliseconds timeout) {
  std::optional<Window> found;
  eventually(
      [&] {
        std::vector<Window> titled = client_windows_titled(display, wanted_title);
        if (!titled.empty()) found = titled.front();
        return found.has_value();
      },
      timeout);
  return found;
}

std::optional<Size> drawing_area(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  // The inside of the window as X counts it, without its border.
  return Size{attributes.width, attributes.height};
}

std::optional<Rect> placement(Display* display, Window window) {
  std::optional<Size> size = drawing_area(display, window);
  if (!size) return std::nullopt;
  Rect place{0, 0, size->width, size->height};
  // Translated from the window's own (0,0), because the x and y among a window's attributes are
  // relative to its parent, which under a window manager is the frame.
  to_root(display, window, 0, 0, &place.x, &place.y);
  return place;
}

std::optional<SizeLimits> size_limits(Display* display, Window window) {
  XSizeHints hints{};
  long supplied = 0;
  if (!XGetWMNormalHints(display, window, &hints, &supplied)) return std::nullopt;
  // Hints that set neither limit count as no limits. With only one of them set, the other keeps
  // its default in SizeLimits.
  if (!(hints.flags & (PMinSize | PMaxSize))) return std::nullopt;
  SizeLimits limits;
  if (hints.flags & PMinSize) limits.smallest = {hints.min_width, hints.min_height};
  if (hints.flags & PMaxSize) limits.largest = {hints.max_width, hints.max_height};
  return limits;
}

std::optional<Image> capture(Display* display, Window window) {
  std::optional<Size> size = drawing_area(display, window);
  if (!size) return std::nullopt;
  return capture_drawable(display, window, Rect{0, 0, size->width, size->height});
}

std::optional<Image> capture_screen(Display* display, Rect place) {
  // The root's image includes the windows lying on it, so frames and overlapping windows are seen
  // as the screen shows them.
  return capture_drawable(display, DefaultRootWindow(display), place);
}

// The caller keeps place inside the image; it is not clipped here. Pixels are added row by row,
// the order Image stores them in.
Image part_of(const Image& image, const Rect& place) {
  Image part{place.width, place.height, {}};
  for (int y = place.y; y < place.y + place.height; ++y) {
    for (int x = place.x; x < place.x + place.width; ++x) part.pixels.push_back(image.pixel(x, y));
  }
  return part;
}

long pixels_off(const Image& shown, const Image& expected, int channel_tolerance) {
  // Images of different sizes count as wrong throughout, by the larger pixel count: 500x350
  // against 400x280 gives 175,000.
  if (shown.width != expected.width || shown.height != expected.height) {
    return std::max(static_cast<long>(shown.pixels.size()),
                    static_cast<long>(expected.pixels.size()));
  }
  long off = 0;
  for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
    for (int shift : {16, 8, 0}) {
      // A difference equal to the tolerance passes: with 8, a channel of 100 matches 108 but not
      // 109. The break counts a pixel once, however many of its channels are off.
      if (channel_difference(shown.pixels[i], expected.pixels[i], shift) > channel_tolerance) {
        ++off;
        break;
      }
    }
  }
  return off;
}

ImageMatch wait_for_image(Display* display, Window window, const Image& expected,
                          int channel_tolerance, long allowed_pixels_off, milliseconds timeout) {
  return wait_until_shown([&] { return capture(display, window); }, expected, channel_tolerance,
                          allowed_pixels_off, timeout);
}

ImageMatch wait_for_screen_image(Display* display, Rect place, const Image& expected,
                                 int channel_tolerance, long allowed_pixels_off,
                                 milliseconds timeout) {
  return wait_until_shown([&] { return capture_screen(display, place); }, expected,
                          channel_tolerance, allowed_pixels_off, timeout);
}

// Asks the condition at least once and may ask it many times, so it must bear repeating. A
// condition that comes true in its last call counts, even if that call ends after the deadline.
bool eventually(const std::function<bool()>& condition, milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(POLL_INTERVAL);
  }
  return true;
}

void move_pointer(Display* display, Window window, int x, int y) {
  int root_x = 0;
  int root_y = 0;
  to_root(display, window, x, y, &root_x, &root_y);
  // XTest moves the server's one pointer, so the input goes to whichever window lies on top at
  // that spot, as with a real mouse, and not necessarily to the window given.
  XTestFakeMotionEvent(display, DefaultScreen(display), root_x, root_y, CurrentTime);
  // Returns once the server has handled the motion; the program under test may not have read it
  // yet, so its effect has to be waited for.
  XSync(display, False);
}

void press_button(Display* display, Window window, int x, int y, unsigned button) {
  move_pointer(display, window, x, y);
  XTestFakeButtonEvent(display, button, True, CurrentTime);
  XSync(display, False);
}

void release_button(Display* display, Window window, int x, int y, unsigned button) {
  // The pointer moves while the button is still down, so a release away from the press reaches the
  // program as a drag with its last motion first.
  move_pointer(display, window, x, y);
  XTestFakeButtonEvent(display, button, False, CurrentTime);
  XSync(display, False);
}

void tap_key(Display* display, const std::string& key, const std::vector<std::string>& held) {
  std::vector<KeyCode> modifiers;
  for (const std::string& name : held) {
    // The names are X's keysym names without the XK_ prefix, such as Shift_L, and the key has to
    // be on the server's keyboard map.
    modifiers.push_back(XKeysymToKeycode(display, XStringToKeysym(name.c_str())));
  }
  const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(key.c_str()));
  for (KeyCode modifier : modifiers) XTestFakeKeyEvent(display, modifier, True, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  // Let go in the reverse order of pressing. Keys belong to the server rather than to this call,
  // so one left down would alter later input.
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) {
    XTestFakeKeyEvent(display, *m, False, CurrentTime);
  }
  XSync(display, False);
}

Window focused_window(Display* display) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  // PointerRoot is a mode and no window. The other such value, None, is 0 already, so 0 stands for
  // no window having the focus.
  return focus == PointerRoot ? 0 : focus;
}

std::optional<Window> transient_for(Display* display, Window window) {
  Window owner = 0;
  if (!XGetTransientForHint(display, window, &owner)) return std::nullopt;
  return owner;
}

std::vector<long> property_items(Display* display, Window window, const std::string& property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  // Reads up to 1024 items. A property that is missing or not made of 32-bit items gives an empty
  // list.
  if (XGetWindowProperty(display, window, atom(display, property.c_str()), 0, 1024, False,
                         AnyPropertyType, &type, &format, &count, &remaining, &data) == Success &&
      data && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const long* values = reinterpret_cast<const long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

std::vector<Image> net_wm_icons(Display* display, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::vector<Image> icons;
  // Large enough for several 256-pixel icons; the length counts 32-bit items.
  constexpr long MOST_ITEMS = 1L << 20;
  if (XGetWindowProperty(display, window, atom(display, "_NET_WM_ICON"), 0, MOST_ITEMS, False,
                         XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success &&
      data && type == XA_CARDINAL && format == 32) {
    // Each icon is its width, its height and then its pixels, row by row.
    const long* items = reinterpret_cast<const long*>(data);
    unsigned long at = 0;
    // at never passes count, since it grows only by sizes checked below, so the unsigned
    // subtraction cannot wrap. A 16x16 icon takes 2 + 256 = 258 items.
    while (count - at >= 2) {
      const long width = items[at];
      const long height = items[at + 1];
      // A size that is not positive, or that asks for more pixels than are left, ends the reading;
      // the icons before it are kept.
      if (width <= 0 || height <= 0 ||
          static_cast<unsigned long>(width) * static_cast<unsigned long>(height) > count - at - 2) {
        break;
      }
      Image icon{static_cast<int>(width), static_cast<int>(height), {}};
      for (long i = 0; i < width * height; ++i) {
        // Only the low 32 bits of each long hold the pixel.
        icon.pixels.push_back(static_cast<std::uint32_t>(items[at + 2 + i]));
      }
      icons.push_back(std::move(icon));
      at += 2 + static_cast<unsigned long>(width * height);
    }
  }
  if (data) XFree(data);
  return icons;
}

std::vector<std::string> atom_names(Display* display, Window window, const std::string& property) {
  std::vector<std::string> names;
  // A list of atoms is stored as 32-bit items, so property_items can read it. A value the server
  // knows no name for is skipped.
  for (long item : property_items(display, window, property)) {
    char* name = XGetAtomName(display, static_cast<Atom>(item));
    if (!name) continue;
    names.emplace_back(name);
    XFree(name);
  }
  return names;
}

std::optional<int> window_gravity(Display* display, Window window) {
  XSizeHints hints{};
  long supplied = 0;
  // Without PWinGravity the program has stated no gravity, so the field is not passed on as its
  // choice.
  if (!XGetWMNormalHints(display, window, &hints, &supplied) || !(hints.flags & PWinGravity)) {
    return std::nullopt;
  }
  return hints.win_gravity;
}

void click(Display* display, Window window, int x, int y) {
  press_button(display, window, x, y);
  release_button(display, window, x, y);
}

bool accepts_close_request(Display* display, Window window) {
  Atom* protocols = nullptr;
  int count = 0;
  bool accepts = false;
  if (XGetWMProtocols(display, window, &protocols, &count)) {
    Atom delete_window = atom(display, "WM_DELETE_WINDOW");
    for (int i = 0; i < count; ++i) accepts = accepts || protocols[i] == delete_window;
  }
  if (protocols) XFree(protocols);
  return accepts;
}

// Sends the message a window manager sends when the user presses the close button. It is only a
// request: the program decides what to do, and one that does not handle WM_DELETE_WINDOW may carry
// on.
void request_close(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = atom(display, "WM_PROTOCOLS");
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(atom(display, "WM_DELETE_WINDOW"));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window, whatever events
  // it has selected.
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

std::string title_style_name(TitleStyle style) {
  switch (style) {
    case TitleStyle::NET_WM_NAME_AND_WM_NAME:
      return "NetWmNameAndWmName";
    case TitleStyle::NET_WM_NAME_ONLY:
      return "NetWmNameOnly";
    case TitleStyle::WM_NAME_ONLY:
      return "WmNameOnly";
  }
  return "Unknown";
}

ForeignWindow::ForeignWindow(const std::string& display_name, const std::string& window_title,
                             TitleStyle style, Rect place, std::uint32_t background)
    : connection_(connect(display_name)) {
  Display* display = connection_.get();
  window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), place.x, place.y,
                                static_cast<unsigned>(place.width),
                                static_cast<unsigned>(place.height), 0, 0, background);
  if (style != TitleStyle::WM_NAME_ONLY) {
    XChangeProperty(display, window_, atom(display, "_NET_WM_NAME"), atom(display, "UTF8_STRING"),
                    8, PropModeReplace, reinterpret_cast<const unsigned char*>(window_title.data()),
                    static_cast<int>(window_title.size()));
  }
  if (style != TitleStyle::NET_WM_NAME_ONLY) {
    char* list[] = {const_cast<char*>(window_title.c_str())};
    XTextProperty property{};
    // The style gives plain STRING for a title that fits Latin-1 and compound text otherwise.
    // Unlike in wm_name, a positive result is refused too, as some characters would be lost.
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) != Success) {
      throw std::runtime_error("cannot encode the title \"" + window_title + "\" for WM_NAME");
    }
    XSetWMName(display, window_, &property);
    XFree(property.value);
  }
  // Selected before mapping, or the MapNotify waited for below might be made before the server
  // knows to report it.
  XSelectInput(display, window_, StructureNotifyMask);
  XMapWindow(display, window_);
  // Mapped means shown: wait for the server to say so.
  for (;;) {
    std::optional<XEvent> event = next_event(display, SERVER_START_TIMEOUT);
    if (!event) throw std::runtime_error("the window \"" + window_title + "\" was never mapped");
    // Other events, such as being moved or put into a frame, can come first and are passed over;
    // each one starts the timeout afresh.
    if (event->type == MapNotify) break;
  }
}

void ForeignWindow::watch_buttons() {
  // A new mask replaces the old one, so StructureNotifyMask is named again to keep it.
  XSelectInput(connection_.get(), window_,
               StructureNotifyMask | ButtonPressMask | ButtonReleaseMask);
  // After this round trip the mask is in force, so a press sent over another connection from now
  // on is reported.
  XSync(connection_.get(), False);
}

void ForeignWindow::accept_close_requests() {
  Atom delete_window = atom(connection_.get(), "WM_DELETE_WINDOW");
  XSetWMProtocols(connection_.get(), window_, &delete_window, 1);
  XSync(connection_.get(), False);
}

void ForeignWindow::limit_size(Size smallest, Size largest) {
  XSizeHints hints{};
  hints.flags = PMinSize | PMaxSize;
  hints.min_width = smallest.width;
  hints.min_height = smallest.height;
  hints.max_width = largest.width;
  hints.max_height = largest.height;
  XSetWMNormalHints(connection_.get(), window_, &hints);
  XSync(connection_.get(), False);
}

ForeignWindow::~ForeignWindow() {
  // The members go after this body, so the connection is still open here, and the sync makes sure
  // the window is gone when the destructor returns.
  XDestroyWindow(connection_.get(), window_);
  XSync(connection_.get(), False);
}

std::optional<WindowEvent> ForeignWindow::wait_for_event(milliseconds timeout) {
  Display* display = connection_.get();
  std::optional<XEvent> event = next_event(display, timeout);
  if (!event) return std::nullopt;
  // An event of any other type comes back as a default WindowEvent, not as nullopt, so a caller
  // waiting for one kind has to ask again.
  WindowEvent told;
  if (event->type == ButtonPress || event->type == ButtonRelease) {
    told.kind =
        event->type == ButtonPress ? WindowEvent::BUTTON_PRESS : WindowEvent::BUTTON_RELEASE;
    told.x = event->xbutton.x;
    told.y = event->xbutton.y;
    told.button = event->xbutton.button;
  } else if (event->type == ClientMessage &&
             event->xclient.message_type == atom(display, "WM_PROTOCOLS") &&
             static_cast<Atom>(event->xclient.data.l[0]) == atom(display, "WM_DELETE_WINDOW")) {
    told.kind = WindowEvent::CLOSE_REQUEST;
  }
  return told;
}

namespace {

// How long one probe window is given. If its map request was lost it would never be framed, so the
// caller tries again with a new one.
constexpr milliseconds FRAMING_WAIT{1000};

// True when a window mapped now is framed and shown by the window manager.
bool frames_new_windows(Display* display) {
  Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  XSelectInput(display, probe, StructureNotifyMask);
  XMapWindow(display, probe);
  bool reparented = false;
  bool mapped = false;
  auto deadline = Clock::now() + FRAMING_WAIT;
  // Both events are needed, in whichever order they come; other events are passed over, and the
  // deadline covers them all together.
  while (!(reparented && mapped)) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    std::optional<XEvent> event = next_event(display, left);
    if (!event) break;
    reparented = reparented || (event->type == ReparentNotify && event->xreparent.window == probe);
    mapped = mapped || (event->type == MapNotify && event->xmap.window == probe);
  }
  // Removed whatever the outcome, so probes do not pile up among the windows a test later lists.
  XDestroyWindow(display, probe);
  XSync(display, False);
  return reparented && mapped;
}

}  // namespace

WindowManager::WindowManager(const std::string& display_name)
    : program_("/usr/bin/openbox", "/", display_name) {
  // Openbox owns the screen's WM_S0 selection early in its start and may
  // still lose a window's map request for a moment after, leaving the window
  // unmapped for good: it is in charge once a window it is shown is framed.
  Connection display = connect(display_name);
  const Atom manager_selection = atom(display.get(), "WM_S0");
  // The selection is waited for first and framing only after it, each with its own 30 seconds.
  const bool in_charge =
      eventually([&] { return XGetSelectionOwner(display.get(), manager_selection) != None; },
                 SERVER_START_TIMEOUT) &&
      eventually([&] { return frames_new_windows(display.get()); }, SERVER_START_TIMEOUT);
  if (!in_charge) {
    // A timeout of 0 collects openbox if it has already ended and otherwise kills it, so the
    // message tells which it was, along with its stderr.
    throw std::runtime_error("openbox did not take charge of " + display_name + ": it " +
                             describe(program_.wait_for_end(milliseconds{0})));
  }
}

MapWatch::MapWatch(const std::string& display_name) : connection_(connect(display_name)) {
  // Selected on the root, this reports each direct child as it is mapped, so a window that appears
  // and vanishes between two looks is still noticed.
  XSelectInput(connection_.get(), DefaultRootWindow(connection_.get()), SubstructureNotifyMask);
  XSync(connection_.get(), False);
}

std::vector<Window> MapWatch::windows_mapped() {
  Display* display = connection_.get();
  // The round trip brings every event the server made before it.
  XSync(display, False);
  while (XPending(display)) {
    XEvent event;
    XNextEvent(display, &event);
    // The list grows over the object's life: later calls return the earlier windows too, and a
    // window mapped twice is in it twice.
    if (event.type == MapNotify) mapped_.push_back(event.xmap.window);
  }
  return mapped_;
}

}  // namespace x_desktop
