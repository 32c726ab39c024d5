// The window thread, with a real window on an X server of the tests' own;
// skipped when none can be started. The window lives until the process ends.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/kit/graphics.h"
#include "platform/kit/x11/window_thread.h"
#include "tests/desktop/x_desktop.h"

namespace {

class WindowThread : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    try {
      server = new x_desktop::PrivateXServer;
      desktop = x_desktop::connect(server->display_name()).release();
    } catch (const std::runtime_error&) {
      return;
    }
    setenv("DISPLAY", server->display_name().c_str(), 1);
    open_graphics_window(500, 350, 0);
    // The window appears with the first drawing on it, shown once the thread
    // has handled what came before the work it is handed.
    Picture black(500, 350);
    draw_picture(0, 0, &black, SRCCOPY);
    window = graphics_window_handle();
    run_on_window_thread([] {});
  }

  void SetUp() override {
    if (window == 0) GTEST_SKIP() << "no X server or no window";
    while (mouse_event_waiting()) next_mouse_event();
  }

  // Everything the server has sent the window thread so far has reached the
  // kit: the thread first takes in the events waiting, then the work after them.
  static void let_window_thread_catch_up() {
    run_on_window_thread([] { SDL_PumpEvents(); });
    run_on_window_thread([] {});
  }

  // Never released: the window thread may use the server until the process ends.
  static x_desktop::PrivateXServer* server;
  static Display* desktop;
  static WindowHandle window;
};

x_desktop::PrivateXServer* WindowThread::server = nullptr;
Display* WindowThread::desktop = nullptr;
WindowHandle WindowThread::window = 0;

TEST_F(WindowThread, HandedWorkRunsOnTheWindowThreadBeforeTheCallReturns) {
  std::thread::id ran_on;
  Uint32 window_id = 0;
  run_on_window_thread([&] {
    ran_on = std::this_thread::get_id();
    window_id = SDL_GetWindowID(game_window());
  });
  EXPECT_NE(ran_on, std::thread::id());
  EXPECT_NE(ran_on, std::this_thread::get_id());
  EXPECT_NE(window_id, 0u);
}

TEST_F(WindowThread, DisabledWindowQueuesNoMouseEvent) {
  set_game_window_enabled(false);
  x_desktop::press_button(desktop, window, 100, 100);
  x_desktop::release_button(desktop, window, 100, 100);
  let_window_thread_catch_up();
  EXPECT_FALSE(mouse_event_waiting());

  set_game_window_enabled(true);
  x_desktop::press_button(desktop, window, 200, 150);
  x_desktop::release_button(desktop, window, 200, 150);
  let_window_thread_catch_up();
  bool pressed = false;
  while (mouse_event_waiting()) {
    const MouseEvent event = next_mouse_event();
    EXPECT_NE(event.x, 100);
    if (event.message == WM_LBUTTONDOWN || event.message == WM_LBUTTONDBLCLK) {
      pressed = true;
      EXPECT_EQ(event.x, 200);
      EXPECT_EQ(event.y, 150);
    }
  }
  EXPECT_TRUE(pressed);
}

}  // namespace
