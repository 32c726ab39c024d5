// The game's memory after a player's tour, under Xvfb: every one of the
// twelve levels entered from the level choice and left through the map
// button, then the help dialog opened over a level and closed; its peak
// resident memory (VmHWM) beside the floor's (floor_window.cc, the menu's
// picture in an SDL2 window). On the way, how long each level's press takes
// to show its puzzle screen: the first also pays for the text path's start
// (fontconfig, the faces, the first glyphs), which the game readies while the
// menu shows: the tour glances at the menu for 300 ms, as a player does,
// before its first press. Goals: peak at most 18 MiB;
// the first entry no slower than the later ones by more than 2 ms. Run by hand:
//   build-release/bench/game/memory_tour_bench [--game OTHER_BUILD]
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/game/measured_process.h"
#include "bench/game/session_bus.h"
#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;
using Clock = std::chrono::steady_clock;

constexpr long PEAK_GOAL_KB = 18 * 1024;
constexpr double FIRST_ENTRY_GOAL_MS = 2;

// Milliseconds from the click until the window shows the screen, polled
// without pause; -1 when it never does.
double click_until_shown(Display* display, Window window, Spot spot, const Image& expected) {
  const auto clicked = Clock::now();
  click(display, window, spot.x, spot.y);
  while (Clock::now() - clicked < SCREEN_TIMEOUT) {
    const std::optional<Image> shown = capture(display, window);
    if (shown &&
        pixels_off(*shown, expected, SCREEN_CHANNEL_TOLERANCE) <= SCREEN_PIXELS_ALLOWED_OFF)
      return std::chrono::duration<double, std::milli>(Clock::now() - clicked).count();
  }
  return -1;
}

bool close_and_wait(Display* display, Window window, Program& program, const std::string& title) {
  request_close(display, window);
  ProgramEnd end = program.wait_for_end(EXIT_TIMEOUT);
  if (!exited_with(end, 0)) std::fprintf(stderr, "on closing, it %s\n", describe(end).c_str());
  return wait_until_no_window_titled(display, title, WINDOW_TIMEOUT);
}

long floor_peak_kb(const std::string& display_name, Display* display) {
  std::unique_ptr<Program> floor = start(FLOOR_EXECUTABLE, display_name);
  std::optional<Window> window = wait_for_window_titled(display, "floor", WINDOW_TIMEOUT);
  if (!window || !shows_screen(display, *window, menu_picture())) return -1;
  const long peak = peak_resident_kb(floor->pid());
  close_and_wait(display, *window, *floor, "floor");
  return peak;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> rest;
  const std::string game_path = measured_game(argc, argv, &rest);
  std::printf("before, %s\n", load_average().c_str());
  SessionBus bus;
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  Display* display = desktop.get();
  std::unique_ptr<Program> game = start(game_path, server.display_name());
  std::optional<Window> found = wait_for_window_titled(display, TITLE, WINDOW_TIMEOUT);
  if (!found || !shows_screen(display, *found, menu_picture())) {
    std::fprintf(stderr, "no menu: the game %s\n",
                 describe(game->wait_for_end(milliseconds{0})).c_str());
    return 1;
  }
  const Window window = *found;
  // A player's glance at the menu before the first press.
  std::this_thread::sleep_for(milliseconds{300});
  const long at_menu_kb = peak_resident_kb(game->pid());
  const Image level_choice = picture("MAPMENU");
  if (click_until_shown(display, window, START_SPOT, level_choice) < 0) return 1;

  std::vector<double> entries;
  for (int level = 1; level <= 12; ++level) {
    const double entry =
        click_until_shown(display, window, level_spot(level), puzzle_screen(level));
    if (entry < 0 || click_until_shown(display, window, MAP_SPOT, level_choice) < 0) {
      std::fprintf(stderr, "level %d did not come and go\n", level);
      return 1;
    }
    entries.push_back(entry);
  }
  const long after_levels_kb = peak_resident_kb(game->pid());

  if (click_until_shown(display, window, level_spot(1), puzzle_screen(1)) < 0) return 1;
  press_button(display, window, HELP_SPOT.x, HELP_SPOT.y);
  std::optional<Window> dialog = wait_for_window_titled(display, HELP_TITLE, WINDOW_TIMEOUT);
  release_button(display, window, HELP_SPOT.x, HELP_SPOT.y);
  if (!dialog || !eventually([&] { return focused_window(display) == *dialog; }, WINDOW_TIMEOUT)) {
    std::fprintf(stderr, "the help dialog never showed or took the focus\n");
    return 1;
  }
  std::this_thread::sleep_for(milliseconds{200});
  tap_key(display, "Return");
  if (!wait_until_no_window_titled(display, HELP_TITLE, WINDOW_TIMEOUT)) return 1;
  const long peak_kb = peak_resident_kb(game->pid());
  std::printf("resident now, by mapping (kB):");
  const auto by_mapping = resident_kb_by_mapping(game->pid());
  for (std::size_t i = 0; i < by_mapping.size() && i < 12; ++i) {
    std::printf("%s %s %ld", i == 0 ? "" : ",", by_mapping[i].first.c_str(), by_mapping[i].second);
  }
  std::printf("\n");
  close_and_wait(display, window, *game, TITLE);
  const long floor_kb = floor_peak_kb(server.display_name(), display);

  const std::vector<double> later(entries.begin() + 1, entries.end());
  const double extra = entries.front() - percentile(later, 0.5);
  std::printf("press on a level to its puzzle screen on the window: first %.1f ms, later ones "
              "median %.1f ms: the first costs %.1f ms more (goal at most %.0f) %s\n",
              entries.front(), percentile(later, 0.5), extra, FIRST_ENTRY_GOAL_MS,
              extra <= FIRST_ENTRY_GOAL_MS ? "met" : "MISSED");
  std::printf("peak resident: %ld kB at the menu, %ld kB after the 12 levels, %ld kB after the "
              "help dialog too (goal at most %ld kB) %s; floor %ld kB\n",
              at_menu_kb, after_levels_kb, peak_kb, PEAK_GOAL_KB,
              peak_kb <= PEAK_GOAL_KB ? "met" : "MISSED", floor_kb);
  std::printf("after, %s\n", load_average().c_str());
  return 0;
}
