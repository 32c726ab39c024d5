// The game left alone: processor time (user and system, from /proc/PID/stat)
// of the game and of the X server while nobody touches the game, on each
// screen and with the help dialog open. Goal: under 0.5% of one core each.
// Run by hand, 5 s on each unless told:
//   build-release/bench/game/idle_cpu_bench [seconds] [--game OTHER_BUILD]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

constexpr double GOAL_PERCENT = 0.5;
// Long enough for a screen just shown to have finished drawing.
constexpr milliseconds SETTLE{1000};

struct Idle {
  double game_percent;
  double server_percent;
};

// Processor time of both over the quiet while, as a share of one core.
Idle measure_idle(pid_t game, pid_t server, std::chrono::seconds quiet) {
  std::this_thread::sleep_for(SETTLE);
  const long game_before = processor_ticks(game);
  const long server_before = processor_ticks(server);
  const auto began = Clock::now();
  std::this_thread::sleep_for(quiet);
  const double elapsed = std::chrono::duration<double>(Clock::now() - began).count();
  const double ticks_per_percent = static_cast<double>(sysconf(_SC_CLK_TCK)) * elapsed / 100.0;
  return {(processor_ticks(game) - game_before) / ticks_per_percent,
          (processor_ticks(server) - server_before) / ticks_per_percent};
}

bool report(const char* place, const Idle& idle) {
  const bool met = idle.game_percent < GOAL_PERCENT && idle.server_percent < GOAL_PERCENT;
  std::printf("%-22s game %5.2f%%, Xvfb %5.2f%% of one core  %s\n", place, idle.game_percent,
              idle.server_percent, met ? "met" : "MISSED");
  return met;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> rest;
  const std::string game_path = measured_game(argc, argv, &rest);
  const std::chrono::seconds quiet{rest.empty() ? 5 : std::max(1, std::atoi(rest[0].c_str()))};
  std::printf("before, %s\n", load_average().c_str());
  SessionBus bus;
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  Display* display = desktop.get();
  std::unique_ptr<Program> game = start(game_path, server.display_name());
  std::optional<Window> found = wait_for_window_titled(display, TITLE, WINDOW_TIMEOUT);
  if (!found) {
    std::fprintf(stderr, "no game window: the game %s\n",
                 describe(game->wait_for_end(milliseconds{0})).c_str());
    return 1;
  }
  const Window window = *found;
  auto go = [&](Spot spot, const Image& expected, const char* place) {
    if (spot.x >= 0) click(display, window, spot.x, spot.y);
    if (!shows_screen(display, window, expected)) {
      std::fprintf(stderr, "%s never showed\n", place);
      std::exit(1);
    }
  };

  // The kernel counts processor time in whole clock ticks.
  std::printf("idle for %lld s on each, goal under %.1f%% of one core each; one clock tick is "
              "%.2f%% of that while\n",
              static_cast<long long>(quiet.count()), GOAL_PERCENT,
              100.0 / (static_cast<double>(sysconf(_SC_CLK_TCK)) * quiet.count()));
  bool all_met = true;
  go({-1, -1}, menu_picture(), "the main menu");
  all_met &= report("main menu:", measure_idle(game->pid(), server.pid(), quiet));
  go(START_SPOT, picture("MAPMENU"), "the level choice");
  all_met &= report("level choice:", measure_idle(game->pid(), server.pid(), quiet));
  go(RETURN_SPOT, menu_picture(), "the main menu");
  go(ABOUT_SPOT, picture("ABTGAME"), "the about page");
  all_met &= report("about page:", measure_idle(game->pid(), server.pid(), quiet));
  go(RETURN_SPOT, menu_picture(), "the main menu");
  go(START_SPOT, picture("MAPMENU"), "the level choice");
  go(level_spot(1), puzzle_screen(1), "the puzzle screen");
  all_met &= report("puzzle screen:", measure_idle(game->pid(), server.pid(), quiet));

  press_button(display, window, HELP_SPOT.x, HELP_SPOT.y);
  std::optional<Window> dialog = wait_for_window_titled(display, HELP_TITLE, WINDOW_TIMEOUT);
  release_button(display, window, HELP_SPOT.x, HELP_SPOT.y);
  if (!dialog) {
    std::fprintf(stderr, "the help dialog never showed\n");
    return 1;
  }
  all_met &= report("help dialog open:", measure_idle(game->pid(), server.pid(), quiet));

  // Keys reach the dialog once it has the focus.
  eventually([&] { return focused_window(display) == *dialog; }, WINDOW_TIMEOUT);
  tap_key(display, "Return");
  wait_until_no_window_titled(display, HELP_TITLE, WINDOW_TIMEOUT);
  request_close(display, window);
  ProgramEnd end = game->wait_for_end(EXIT_TIMEOUT);
  if (!exited_with(end, 0))
    std::fprintf(stderr, "on closing, the game %s\n", describe(end).c_str());
  std::printf("%s\n", all_met ? "every screen met the goal" : "some screen MISSED the goal");
  std::printf("after, %s\n", load_average().c_str());
  return 0;
}
