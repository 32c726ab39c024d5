// The whole game under Xvfb, beside the floor (an SDL2 program that only
// shows the menu's picture, floor_window.cc), started in interleaved rounds: how long from
// exec until the menu's pixels are on the window, and each one's peak
// resident memory (VmHWM) while the menu shows. The window and then a strip
// of its pixels are polled without pause, to well within a millisecond; a
// private session bus stands in for the desktop session's. Both skip the
// input method's Compose table. Goal: the game no slower than the floor
// (1.0×). Run by hand, 10 rounds unless told:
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

constexpr double GOAL_RATIO = 1.0;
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
  std::printf("%d interleaved rounds; before them, %s\n", runs, load_average().c_str());
  SessionBus bus;
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  const Image menu = menu_picture();

  std::vector<double> game_ms, floor_ms, ratios, game_kb, floor_kb;
  for (int i = 0; i < runs; ++i) {
    Run game_run, floor_run;
    auto measure_game = [&] {
      return measure_one(game, TITLE, server.display_name(), desktop.get(), menu, &game_run);
    };
    auto measure_floor = [&] {
      return measure_one(FLOOR_EXECUTABLE, "floor", server.display_name(), desktop.get(), menu,
                         &floor_run);
    };
    // Each goes first in every other round, so that neither always meets a
    // server just used by the other.
    const bool measured =
        i % 2 == 0 ? measure_game() && measure_floor() : measure_floor() && measure_game();
    if (!measured) return 1;
    std::printf("round %2d: menu on the window after %6.1f ms, floor %6.1f ms; peak resident "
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
  std::printf("exec to the menu's pixels, ms: game %s\n", median_and_spread(game_ms, 1).c_str());
  std::printf("                               floor %s\n", median_and_spread(floor_ms, 1).c_str());
  std::printf("game / floor, round by round: %s (goal at most %.1f×) %s\n",
              median_and_spread(ratios, 2).c_str(), GOAL_RATIO,
              ratio <= GOAL_RATIO ? "met" : "MISSED");
  std::printf("peak resident at the menu, kB: game %s, floor %s\n",
              median_and_spread(game_kb, 0).c_str(), median_and_spread(floor_kb, 0).c_str());
  std::printf("after the rounds, %s\n", load_average().c_str());
  return 0;
}
