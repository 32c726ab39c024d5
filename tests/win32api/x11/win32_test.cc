// The Win32 stand-ins against an X server of the tests' own; skipped when
// none can be started.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/kit/back_end.h"
#include "platform/win32api/win32.h"
#include "tests/desktop/x_desktop.h"

// Last: Xlib's macros (None, Bool, Status) would clash with GoogleTest's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Vennork——Tasmir编写
const char GBK_TITLE[] = "Vennork\xa1\xaa\xa1\xaaTasmir\xb1\xe0\xd0\xb4";

// Another X client: it makes windows and reads their titles on its own
// connection.
class OtherClient : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    try {
      server = std::make_unique<x_desktop::PrivateXServer>();
      // An X server resets, refusing clients for a while, whenever its last
      // client leaves; this one stays between the tests' short connections.
      keeper = x_desktop::connect(server->display_name());
      setenv("DISPLAY", server->display_name().c_str(), 1);
    } catch (const std::runtime_error&) {
      keeper.reset();
      server.reset();
    }
  }
  static void TearDownTestSuite() {
    keeper.reset();
    server.reset();
  }

  void SetUp() override {
    if (!server) GTEST_SKIP() << "no X server could be started";
    display = XOpenDisplay(server->display_name().c_str());
    ASSERT_NE(display, nullptr);
    utf8_string = XInternAtom(display, "UTF8_STRING", False);
    net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  }
  void TearDown() override {
    if (display) XCloseDisplay(display);
  }

  Window make_window(Window parent) {
    const Window window = XCreateSimpleWindow(display, parent, 0, 0, 10, 10, 0, 0, 0);
    XSync(display, False);
    return window;
  }

  void set_net_wm_name(Window window, const std::string& utf8) {
    XChangeProperty(display, window, net_wm_name, utf8_string, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
    XSync(display, False);
  }

  void set_wm_name(Window window, const char* encoding, const std::string& bytes) {
    XChangeProperty(display, window, XA_WM_NAME, XInternAtom(display, encoding, False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    XSync(display, False);
  }

  std::optional<std::string> read_net_wm_name(Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8_string, &type, &format,
                       &count, &remaining, &data);
    std::optional<std::string> text;
    if (data && type == utf8_string) text.emplace(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    return text;
  }

  std::optional<std::string> read_wm_name(Window window) {
    XTextProperty property{};
    if (!XGetWMName(display, window, &property)) return std::nullopt;
    char** list = nullptr;
    int count = 0;
    std::optional<std::string> text;
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) >= Success && count > 0) {
      text.emplace(list[0]);
    }
    if (list) XFreeStringList(list);
    XFree(property.value);
    return text;
  }

  // A title no other window on the display bears.
  static std::string unique(const std::string& gbk) { return gbk + " " + std::to_string(getpid()); }

  static std::unique_ptr<x_desktop::PrivateXServer> server;
  static x_desktop::Connection keeper;
  Display* display = nullptr;
  Atom utf8_string = None;
  Atom net_wm_name = None;
};

std::unique_ptr<x_desktop::PrivateXServer> OtherClient::server;
x_desktop::Connection OtherClient::keeper;

TEST_F(OtherClient, FindsOnlyTheWindowWhoseTitleIsExactlyTheText) {
  const std::string gbk = unique(GBK_TITLE);
  const Window root = DefaultRootWindow(display);
  const Window exact = make_window(root);
  const Window longer = make_window(root);
  set_net_wm_name(longer, gbk_to_utf8(gbk) + " (2)");
  EXPECT_EQ(FindWindowA(nullptr, gbk.c_str()), 0u);
  set_net_wm_name(exact, gbk_to_utf8(gbk));
  EXPECT_EQ(FindWindowA(nullptr, gbk.c_str()), exact);
  // Part of a title is not the title.
  EXPECT_EQ(FindWindowA(nullptr, gbk.substr(0, gbk.size() - 1).c_str()), 0u);
  XDestroyWindow(display, exact);
  XDestroyWindow(display, longer);
}

// Clients without _NET_WM_NAME: Latin-1 STRING, or compound text as a
// UTF-8 locale writes it (the dashes in a UTF-8 segment, 编 in GB2312, 写 in
// JIS X 0208).
TEST_F(OtherClient, ReadsWmNameInEitherEncoding) {
  const Window root = DefaultRootWindow(display);
  const std::string suffix = " " + std::to_string(getpid());
  const std::string latin1 = "Caf\xe9 Vennork" + suffix;
  const std::string compound =
      "Vennork\x1b%G\xe2\x80\x94\xe2\x80\x94\x1b%@Tasmir\x1b$(A1`\x1b$(B<L\x1b(B" + suffix;
  const Window plain = make_window(root);
  const Window chinese = make_window(root);
  set_wm_name(plain, "STRING", latin1);
  set_wm_name(chinese, "COMPOUND_TEXT", compound);
  EXPECT_EQ(FindWindowA(nullptr, ("Caf\xa8\xa6 Vennork" /* é */ + suffix).c_str()), plain);
  EXPECT_EQ(FindWindowA(nullptr, (GBK_TITLE + suffix).c_str()), chinese);
  XDestroyWindow(display, plain);
  XDestroyWindow(display, chinese);
}

// A reparenting window manager puts each client in a frame of its own; the
// client, marked by WM_STATE, is the top-level window found.
TEST_F(OtherClient, FindsTheClientInsideAWindowManagersFrame) {
  const std::string gbk = unique(GBK_TITLE);
  const Window frame = make_window(DefaultRootWindow(display));
  const Window decoration = make_window(frame);
  const Window client = make_window(decoration);
  const Atom wm_state = XInternAtom(display, "WM_STATE", False);
  const long state[2] = {NormalState, None};
  XChangeProperty(display, client, wm_state, wm_state, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(state), 2);
  set_net_wm_name(client, gbk_to_utf8(gbk));
  EXPECT_EQ(FindWindowA(nullptr, gbk.c_str()), client);
  XDestroyWindow(display, frame);
}

TEST_F(OtherClient, ClassNameMustMatchWhenGiven) {
  const std::string gbk = unique(GBK_TITLE);
  const Window window = make_window(DefaultRootWindow(display));
  XClassHint hint{const_cast<char*>("vennork"), const_cast<char*>("Vennork")};
  XSetClassHint(display, window, &hint);
  set_net_wm_name(window, gbk_to_utf8(gbk));
  EXPECT_EQ(FindWindowA("Vennork", gbk.c_str()), window);
  EXPECT_EQ(FindWindowA("Notepad", gbk.c_str()), 0u);
  XDestroyWindow(display, window);
}

TEST_F(OtherClient, SeesTheNewCaptionAtOnceUnderBothNames) {
  const Window window = make_window(DefaultRootWindow(display));
  set_net_wm_name(window, "provisional");
  ASSERT_TRUE(SetWindowTextA(window, GBK_TITLE));
  const std::string utf8 = gbk_to_utf8(GBK_TITLE);
  EXPECT_EQ(read_net_wm_name(window), utf8);
  EXPECT_EQ(read_wm_name(window), utf8);
  XDestroyWindow(display, window);
}

TEST_F(OtherClient, CaptionOfAWindowThatIsGoneFailsQuietly) {
  const Window window = make_window(DefaultRootWindow(display));
  XDestroyWindow(display, window);
  XSync(display, False);
  EXPECT_FALSE(SetWindowTextA(window, GBK_TITLE));
}

// Without a reachable display there is no window to find or title.
TEST(NoDisplay, NothingIsFoundAndNothingTitled) {
  const char* display = std::getenv("DISPLAY");
  const std::optional<std::string> saved =
      display ? std::optional<std::string>(display) : std::nullopt;
  setenv("DISPLAY", ":9999", 1);
  EXPECT_EQ(FindWindowA(nullptr, GBK_TITLE), 0u);
  EXPECT_FALSE(SetWindowTextA(1, GBK_TITLE));
  if (saved) {
    setenv("DISPLAY", saved->c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

}  // namespace
