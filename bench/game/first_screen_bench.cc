// The whole game under Xvfb, beside the floor (an SDL2 program that only
// shows the menu's picture, floor_window.cc), started in turn: how long from
// exec until the menu's pixels are on the window, and each one's peak
// resident memory (VmHWM) while the menu shows. The window and then a strip
// of its pixels are polled without pause, to well within a millisecond; a
// private session bus stands in for the desktop session's. Goal: the game
// within 1.2× the floor. Run by hand, 10 runs of each unless told:
//   build-release/bench/game/first_screen_bench [runs] [--game OTHER_BUILD]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/game/measured_process.h"
#include "bench/game/session_bus.h"
#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;
using Clock = std::chrono::steady_clock;

constexpr double GOAL_RATIO = 1.2;
constexpr Rect STRIP{0, 100, 500, 4};  // rows of the menu that are not black

struct Run {
  double first_screen_ms = 0;
  long peak_kb = 0;
};

// Starts the program, waits for its menu on the window, measures, closes it.
bool measure_one(const std::string& executable, const std::string& title,
                 const std::string& display_name, Display* desktop, const Image& menu, Run* run) {
  const Image expected_strip = part_of(menu, STRIP);
  const auto started = Clock::now();
  std::unique_ptr<Program> program = start(executable, display_name);
  std::optional<Window> window;
  while (!window) {
    const std::vector<Window> found = windows_titled(desktop, title);
    if (!found.empty()) window = found.front();
    if (Clock::now() - started > WINDOW_TIMEOUT) {
      std::fprintf(stderr, "no window titled %s: it %s\n", title.c_str(),
                   describe(program->wait_for_end(milliseconds{0})).c_str());
      return false;
    }
  }
  for (;;) {
    const std::optional<Rect> place = placement(desktop, *window);
    if (place) {
      const Rect strip{place->x + STRIP.x, place->y + STRIP.y, STRIP.width, STRIP.height};
      const std::optional<Image> shown = capture_screen(desktop, strip);
      if (shown && pixels_off(*shown, expected_strip, SCREEN_CHANNEL_TOLERANCE) == 0) break;
    }
    if (Clock::now() - started > SCREEN_TIMEOUT) {
      std::fprintf(stderr, "%s never showed the menu\n", title.c_str());
      return false;
    }
  }
  run->first_screen_ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  if (!shows_screen(desktop, *window, menu)) {
    std::fprintf(stderr, "%s showed the strip but not the whole menu\n", title.c_str());
    return false;
  }
  run->peak_kb = peak_resident_kb(program->pid());
  request_close(desktop, *window);
  ProgramEnd end = program->wait_for_end(EXIT_TIMEOUT);
  if (!exited_with(end, 0)) std::fprintf(stderr, "on closing, it %s\n", describe(end).c_str());
  // The next copy must not find this one's window.
  return wait_until_no_window_titled(desktop, title, WINDOW_TIMEOUT);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> rest;
  const std::string game = measured_game(argc, argv, &rest);
  const int runs = rest.empty() ? 10 : std::max(1, std::atoi(rest[0].c_str()));
  SessionBus bus;
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  const Image menu = menu_picture();

  std::vector<double> game_ms, floor_ms, ratios, game_kb, floor_kb, bare_floor_ms, bare_ratios;
  for (int i = 0; i < runs; ++i) {
    Run game_run, floor_run, bare_floor_run;
    bool measured =
        measure_one(game, TITLE, server.display_name(), desktop.get(), menu, &game_run) &&
        measure_one(FLOOR_EXECUTABLE, "floor", server.display_name(), desktop.get(), menu,
                    &floor_run);
    // The floor again without the input method's Compose table, which the game skips.
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    measured = measured && measure_one(FLOOR_EXECUTABLE, "floor", server.display_name(),
                                       desktop.get(), menu, &bare_floor_run);
    unsetenv("XCOMPOSEFILE");
    if (!measured) return 1;
    bare_floor_ms.push_back(bare_floor_run.first_screen_ms);
    bare_ratios.push_back(game_run.first_screen_ms / bare_floor_run.first_screen_ms);
    std::printf("run %2d: menu on the window after %6.1f ms, floor %6.1f ms; peak resident "
                "%6ld kB, floor %6ld kB\n",
                i + 1, game_run.first_screen_ms, floor_run.first_screen_ms, game_run.peak_kb,
                floor_run.peak_kb);
    game_ms.push_back(game_run.first_screen_ms);
    floor_ms.push_back(floor_run.first_screen_ms);
    ratios.push_back(game_run.first_screen_ms / floor_run.first_screen_ms);
    game_kb.push_back(static_cast<double>(game_run.peak_kb));
    floor_kb.push_back(static_cast<double>(floor_run.peak_kb));
  }
  const double ratio = percentile(ratios, 0.5);
  std::printf("exec to the menu's pixels: median %.1f ms [%.1f, %.1f], floor %.1f ms: %.2f× the "
              "floor (median of the pairs; goal at most %.1f×) %s\n",
              percentile(game_ms, 0.5), percentile(game_ms, 0), percentile(game_ms, 1),
              percentile(floor_ms, 0.5), ratio, GOAL_RATIO, ratio <= GOAL_RATIO ? "met" : "MISSED");
  std::printf("  the floor without the Compose table: %.1f ms, the game %.2f× that\n",
              percentile(bare_floor_ms, 0.5), percentile(bare_ratios, 0.5));
  std::printf("peak resident at the menu: median %.0f kB, floor %.0f kB\n",
              percentile(game_kb, 0.5), percentile(floor_kb, 0.5));
  return 0;
}
