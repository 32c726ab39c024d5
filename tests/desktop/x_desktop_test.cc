// The desktop harness itself: the game's end-to-end tests are only as good
// as its eyes and hands, and a harness that never finds a window would let
// every "no window appeared" check pass.
#include "tests/desktop/x_desktop.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>

#include <algorithm>
#include <iterator>

namespace x_desktop {
namespace {

// Checks the X11 test helpers against windows, images and child programs whose properties are
// known beforehand. A fixture test gets a private X server and one connection to it, creates
// windows by display name and questions them through that connection, so the answers come from the
// server as they would for another program's window. The pixel-counting tests work on images in
// memory and need no display. WAIT, 20 seconds, bounds things that should happen; waits that are
// meant to run out take 100 or 200 ms instead.
constexpr milliseconds WAIT{20000};
const std::string SAMPLE_TITLE = "Sample——Tasmir编写";

// Members are built in order and destroyed in reverse, so the server is up before connect() runs
// and outlives the connection. googletest makes a new fixture for each test, so no window carries
// over.
class DesktopHarness : public ::testing::Test {
 protected:
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
};

class TitledWindow : public DesktopHarness, public ::testing::WithParamInterface<TitleStyle> {};

TEST_P(TitledWindow, IsFoundByItsExactTitleAndNothingElse) {
  ForeignWindow window(server.display_name(), SAMPLE_TITLE, GetParam());
  // This title is a prefix of SAMPLE_TITLE, so a search that accepted partial matches would list
  // two windows below instead of one.
  ForeignWindow untitled(server.display_name(), "Sample");

  std::optional<Window> found = wait_for_window_titled(desktop.get(), SAMPLE_TITLE, WAIT);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, window.id());
  EXPECT_EQ(windows_titled(desktop.get(), SAMPLE_TITLE), std::vector<Window>{window.id()});
  // A trailing space, a leading x and a missing last character: a search that trimmed, or compared
  // only part of the text, would let one through.
  const std::string near_misses[] = {SAMPLE_TITLE + " ", "x" + SAMPLE_TITLE, "Sample——Tasmir编"};
  for (const std::string& near_miss : near_misses) {
    EXPECT_TRUE(windows_titled(desktop.get(), near_miss).empty()) << near_miss;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTitleStyle, TitledWindow,
                         ::testing::Values(TitleStyle::NET_WM_NAME_AND_WM_NAME,
                                           TitleStyle::NET_WM_NAME_ONLY, TitleStyle::WM_NAME_ONLY),
                         [](const ::testing::TestParamInfo<TitleStyle>& info) {
                           return title_style_name(info.param);
                         });

TEST_F(DesktopHarness, ReadsBothTitlePropertiesAsUtf8) {
  ForeignWindow window(server.display_name(), SAMPLE_TITLE);
  EXPECT_EQ(net_wm_name(desktop.get(), window.id()), SAMPLE_TITLE);
  EXPECT_EQ(wm_name(desktop.get(), window.id()), SAMPLE_TITLE);

  XTextProperty property{};
  ASSERT_TRUE(XGetWMName(desktop.get(), window.id(), &property));
  // EXPECT, not ASSERT, so that a wrong encoding still reaches the XFree below: Xlib allocated
  // property.value and the caller must free it.
  EXPECT_EQ(property.encoding, XInternAtom(desktop.get(), "COMPOUND_TEXT", False))
      << "a plain Xlib program stores a Chinese title in compound text";
  XFree(property.value);
}

// Both waits must run out: the first for a title no window has, the second for the disappearance
// of a window that stays up throughout the test.
TEST_F(DesktopHarness, WaitingForATitleNobodyBearsEndsEmpty) {
  ForeignWindow window(server.display_name(), SAMPLE_TITLE);
  EXPECT_FALSE(wait_for_window_titled(desktop.get(), "Nobody", milliseconds{200}).has_value());
  EXPECT_FALSE(wait_until_no_window_titled(desktop.get(), SAMPLE_TITLE, milliseconds{200}));
}

TEST_F(DesktopHarness, SeesAWindowGoAway) {
  auto window = std::make_unique<ForeignWindow>(server.display_name(), SAMPLE_TITLE);
  // Seeing the window first gives the later wait its meaning; a search that never found anything
  // would satisfy that wait at once.
  ASSERT_TRUE(wait_for_window_titled(desktop.get(), SAMPLE_TITLE, WAIT).has_value());
  Window id = window->id();
  window.reset();
  EXPECT_TRUE(wait_until_no_window_titled(desktop.get(), SAMPLE_TITLE, WAIT));
  // The id is now stale. A request on a destroyed window raises BadWindow, and Xlib's default
  // handler for that ends the process, so these helpers have to absorb the error and return empty.
  EXPECT_FALSE(drawing_area(desktop.get(), id).has_value());
  EXPECT_FALSE(capture(desktop.get(), id).has_value());
  EXPECT_FALSE(title(desktop.get(), id).has_value());
}

TEST_F(DesktopHarness, CapturesWhatAWindowShowsAtItsSize) {
  ForeignWindow window(server.display_name(), SAMPLE_TITLE, TitleStyle::NET_WM_NAME_ONLY,
                       Rect{30, 40, 120, 80}, 0x00336699);
  EXPECT_EQ(drawing_area(desktop.get(), window.id()), (Size{120, 80}));
  std::optional<Rect> place = placement(desktop.get(), window.id());
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(place->x, 30);
  EXPECT_EQ(place->y, 40);
  EXPECT_EQ(place->width, 120);
  EXPECT_EQ(place->height, 80);

  std::optional<Image> shown = capture(desktop.get(), window.id());
  ASSERT_TRUE(shown.has_value());
  ASSERT_EQ(shown->width, 120);
  ASSERT_EQ(shown->height, 80);
  // The whole 32-bit value is compared, so a capture must leave the top byte zero. all_of is also
  // true for no pixels at all; the size checks come first.
  EXPECT_TRUE(std::all_of(shown->pixels.begin(), shown->pixels.end(),
                          [](std::uint32_t pixel) { return pixel == 0x00336699; }));
}

TEST_F(DesktopHarness, WaitsUntilAWindowShowsAnImage) {
  ForeignWindow window(server.display_name(), SAMPLE_TITLE, TitleStyle::NET_WM_NAME_ONLY,
                       Rect{0, 0, 10, 10}, 0x00102030);
  Image expected{10, 10, std::vector<std::uint32_t>(100, 0x00102030)};
  ImageMatch match = wait_for_image(desktop.get(), window.id(), expected, 0, 0, WAIT);
  EXPECT_TRUE(match.matched);
  EXPECT_EQ(match.pixels_off, 0);

  Image other{10, 10, std::vector<std::uint32_t>(100, 0x00FFFFFF)};
  // Every channel is far off, red by 0xFF - 0x10 = 239, so all 100 pixels count and neither 8 nor
  // 5 can excuse them. Even without a match, the last picture taken is handed back.
  match = wait_for_image(desktop.get(), window.id(), other, 8, 5, milliseconds{100});
  EXPECT_FALSE(match.matched);
  EXPECT_EQ(match.pixels_off, 100);
  ASSERT_TRUE(match.last_capture.has_value());
  EXPECT_EQ(match.last_capture->pixel(9, 9), 0x00102030u);
}

TEST(PixelsOff, CountsPixelsBeyondTheToleranceInAnyChannel) {
  struct Case {
    std::uint32_t shown;
    std::uint32_t expected;
    int tolerance;
    long off;
  };
  // A difference equal to the tolerance passes and one above it counts: 0x80 against 0x88 is 8,
  // against 0x89 it is 9, tried in red, green and blue. Black against white at 254 differs in
  // three channels yet counts as one pixel.
  const Case cases[] = {
      {0x00808080, 0x00808080, 0, 0},   {0x00808080, 0x00888888, 8, 0},
      {0x00808080, 0x00898080, 8, 1},   {0x00808080, 0x00808980, 8, 1},
      {0x00808080, 0x00808089, 8, 1},   {0x00000000, 0x00FFFFFF, 254, 1},
      {0x00FF0000, 0x00000000, 255, 0}, {0x00123456, 0x00123457, 0, 1},
  };
  for (const Case& c : cases) {
    Image shown{2, 1, {c.shown, 0}};
    Image expected{2, 1, {c.expected, 0}};
    EXPECT_EQ(pixels_off(shown, expected, c.tolerance), c.off)
        << std::hex << c.shown << " against " << c.expected << " within " << std::dec
        << c.tolerance;
  }
}

// Tolerance 255 would forgive any colour, so the 4 can come only from the sizes. 2x2 and 4x1 hold
// equally many pixels, so comparing the lengths of the pixel vectors is not enough.
TEST(PixelsOff, ImagesOfDifferentSizesDifferEverywhere) {
  Image small{2, 2, std::vector<std::uint32_t>(4, 0)};
  Image wide{4, 1, std::vector<std::uint32_t>(4, 0)};
  Image empty;
  EXPECT_EQ(pixels_off(small, wide, 255), 4);
  EXPECT_EQ(pixels_off(empty, small, 255), 4);
}

TEST_F(DesktopHarness, PointerInputArrivesAtWindowCoordinates) {
  ForeignWindow window(server.display_name(), SAMPLE_TITLE, TitleStyle::NET_WM_NAME_ONLY,
                       Rect{100, 50, 300, 200});
  // X delivers button events only to clients that have selected them, so this comes before the
  // press.
  window.watch_buttons();
  press_button(desktop.get(), window.id(), 10, 20);
  release_button(desktop.get(), window.id(), 250, 190);

  std::optional<WindowEvent> press = window.wait_for_event(WAIT);
  ASSERT_TRUE(press.has_value());
  ASSERT_EQ(press->kind, WindowEvent::BUTTON_PRESS);
  EXPECT_EQ(press->button, 1u);
  // Relative to the window: it sits at 100,50, so the same press in screen coordinates would read
  // 110,70.
  EXPECT_EQ(press->x, 10);
  EXPECT_EQ(press->y, 20);

  std::optional<WindowEvent> release = window.wait_for_event(WAIT);
  ASSERT_TRUE(release.has_value());
  ASSERT_EQ(release->kind, WindowEvent::BUTTON_RELEASE);
  EXPECT_EQ(release->button, 1u);
  EXPECT_EQ(release->x, 250);
  EXPECT_EQ(release->y, 190);
}

TEST_F(DesktopHarness, CloseRequestArrivesAsAWindowManagerSendsIt) {
  ForeignWindow window(server.display_name(), SAMPLE_TITLE);
  EXPECT_FALSE(accepts_close_request(desktop.get(), window.id()));
  window.accept_close_requests();
  EXPECT_TRUE(accepts_close_request(desktop.get(), window.id()));

  request_close(desktop.get(), window.id());
  std::optional<WindowEvent> event = window.wait_for_event(WAIT);
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(event->kind, WindowEvent::CLOSE_REQUEST);
}

TEST_F(DesktopHarness, ReadsTheSizeLimitsAWindowStates) {
  ForeignWindow window(server.display_name(), SAMPLE_TITLE);
  EXPECT_FALSE(size_limits(desktop.get(), window.id()).has_value());

  window.limit_size({320, 200}, {500, 350});
  std::optional<SizeLimits> limits = size_limits(desktop.get(), window.id());
  ASSERT_TRUE(limits.has_value());
  EXPECT_EQ(limits->smallest, (Size{320, 200}));
  EXPECT_EQ(limits->largest, (Size{500, 350}));
}

TEST_F(DesktopHarness, ReadsEveryIconAWindowStatesWithItsAlpha) {
  ForeignWindow window(server.display_name(), SAMPLE_TITLE);
  EXPECT_TRUE(net_wm_icons(desktop.get(), window.id()).empty());

  // A 2×1 icon, then a 1×2 one, then a truncated 3×3 that must be left out.
  const long items[] = {2, 1, 0xFF102030, 0x00000000, 1, 2, 0x80FFFFFF, 0xFF00FF00, 3, 3, 0};
  // Format 32 makes Xlib read the data as an array of long, even where long has 64 bits, hence the
  // element type of items. The length is counted in elements, 11 here, not in bytes.
  XChangeProperty(desktop.get(), window.id(), XInternAtom(desktop.get(), "_NET_WM_ICON", False),
                  XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(items),
                  static_cast<int>(std::size(items)));
  XSync(desktop.get(), False);

  const std::vector<Image> icons = net_wm_icons(desktop.get(), window.id());
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ((Size{icons[0].width, icons[0].height}), (Size{2, 1}));
  EXPECT_EQ(icons[0].pixels, (std::vector<std::uint32_t>{0xFF102030, 0x00000000}));
  EXPECT_EQ((Size{icons[1].width, icons[1].height}), (Size{1, 2}));
  EXPECT_EQ(icons[1].pixels, (std::vector<std::uint32_t>{0x80FFFFFF, 0xFF00FF00}));
}

TEST_F(DesktopHarness, MapWatchSeesEveryWindowShownSinceItBegan) {
  ForeignWindow before(server.display_name(), "Before");
  // Begun after one window is up and before two others, so the list must leave out the first and
  // keep the order of the rest.
  MapWatch watch(server.display_name());
  EXPECT_TRUE(watch.windows_mapped().empty());
  ForeignWindow first(server.display_name(), "First");
  ForeignWindow second(server.display_name(), "Second");
  EXPECT_EQ(watch.windows_mapped(), (std::vector<Window>{first.id(), second.id()}));
}

TEST_F(DesktopHarness, ProgramEndsAreReportedAsTheyHappened) {
  struct Case {
    const char* script;
    bool exited;
    int exit_code;
    int signal;
    const char* error_output;
  };
  // $$ is the shell's own process id, so the third script dies by a signal: exited is false and
  // exit_code is -1. pwd shows that the child starts in the directory passed to Program. read
  // fails at end of input, so its echo shows that the child finds nothing on standard input.
  const Case cases[] = {
      {"exit 0", true, 0, 0, ""},
      {"exit 3", true, 3, 0, ""},
      {"kill -SEGV $$", false, -1, SIGSEGV, ""},
      {"echo complaint >&2", true, 0, 0, "complaint\n"},
      {"pwd >&2", true, 0, 0, "/tmp\n"},
      {"read line || echo no input >&2", true, 0, 0, "no input\n"},
  };
  for (const Case& c : cases) {
    Program program("/bin/sh", "/tmp", server.display_name(), {"-c", c.script});
    ProgramEnd end = program.wait_for_end(WAIT);
    EXPECT_TRUE(end.ended_in_time) << c.script;
    EXPECT_EQ(end.exited, c.exited) << c.script;
    EXPECT_EQ(end.exit_code, c.exit_code) << c.script;
    EXPECT_EQ(end.signal, c.signal) << c.script;
    EXPECT_EQ(end.error_output, c.error_output) << c.script;
    EXPECT_EQ(exited_with(end, 0), c.exited && c.exit_code == 0) << c.script;
  }
}

TEST_F(DesktopHarness, ProgramRunsOnThePrivateDisplay) {
  Program program("/bin/sh", "/tmp", server.display_name(), {"-c", "echo \"$DISPLAY\" >&2"});
  ProgramEnd end = program.wait_for_end(WAIT);
  EXPECT_EQ(end.error_output, server.display_name() + "\n") << describe(end);
}

TEST_F(DesktopHarness, ProgramStillRunningAtTheDeadlineIsKilled) {
  // exec replaces the shell with sleep, so the process that gets killed is sleep itself and none
  // lingers for the rest of the 60 seconds.
  Program program("/bin/sh", "/tmp", server.display_name(), {"-c", "exec sleep 60"});
  EXPECT_TRUE(program.running());
  ProgramEnd end = program.wait_for_end(milliseconds{100});
  EXPECT_FALSE(end.ended_in_time);
  EXPECT_FALSE(exited_with(end, 0));
  EXPECT_FALSE(program.running());
  EXPECT_NE(describe(end).find("did not end in time"), std::string::npos);
}

// A window on the first display must be absent from the second. The lookup does not wait, so it
// relies on the window being up when the ForeignWindow constructor returns.
TEST(PrivateXServers, RunSideBySideOnDifferentDisplays) {
  PrivateXServer first;
  PrivateXServer second;
  EXPECT_NE(first.display_name(), second.display_name());
  Connection a = connect(first.display_name());
  Connection b = connect(second.display_name());
  ForeignWindow window(first.display_name(), SAMPLE_TITLE);
  EXPECT_EQ(windows_titled(a.get(), SAMPLE_TITLE).size(), 1u);
  EXPECT_TRUE(windows_titled(b.get(), SAMPLE_TITLE).empty());
}

}  // namespace
}  // namespace x_desktop
