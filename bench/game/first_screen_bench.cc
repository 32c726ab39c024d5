// The whole game under Xvfb: how long from its start until the menu is on
// screen (to within one 10 ms poll of the screen), and its peak resident
// memory (VmHWM) while the menu shows. Run by hand, 10 runs unless told:
//   build/bench/game/first_screen_bench [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;
using Clock = std::chrono::steady_clock;

constexpr long PEAK_MEMORY_GOAL_KB = 24 * 1024;

// VmHWM of a running process, in kB; -1 when it cannot be read.
long peak_resident_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string field;
  while (status >> field) {
    if (field == "VmHWM:") {
      long kb = -1;
      status >> kb;
      return kb;
    }
  }
  return -1;
}

struct Run {
  double first_screen_ms;
  long peak_kb;
  long pixels_off;  // beyond the tolerance, when the menu was seen
};

// Starts the game, waits for the menu on screen, measures, closes it.
bool measure_one(const std::string& display_name, Display* desktop, const Image& menu, Run* run) {
  auto started = Clock::now();
  std::unique_ptr<Program> game = start(game_executable(), display_name);
  std::optional<Window> window = wait_for_window_titled(desktop, TITLE, WINDOW_TIMEOUT);
  if (!window) {
    std::fprintf(stderr, "no game window: the game %s\n",
                 describe(game->wait_for_end(milliseconds{0})).c_str());
    return false;
  }
  ImageMatch shown = wait_for_image(desktop, *window, menu, SCREEN_CHANNEL_TOLERANCE,
                                    SCREEN_PIXELS_ALLOWED_OFF, SCREEN_TIMEOUT);
  auto on_screen = Clock::now();
  if (!shown.matched) {
    std::fprintf(stderr, "the menu never showed: %ld pixels off\n", shown.pixels_off);
    return false;
  }
  run->first_screen_ms = std::chrono::duration<double, std::milli>(on_screen - started).count();
  run->peak_kb = peak_resident_kb(game->pid());
  run->pixels_off = shown.pixels_off;

  request_close(desktop, *window);
  ProgramEnd end = game->wait_for_end(EXIT_TIMEOUT);
  if (!exited_with(end, 0))
    std::fprintf(stderr, "on closing, the game %s\n", describe(end).c_str());
  // The next copy must not find this one's window.
  return wait_until_no_window_titled(desktop, TITLE, WINDOW_TIMEOUT);
}

template <typename T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 10;
  if (runs < 1) runs = 1;
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  Image menu = menu_picture();

  std::vector<double> times;
  std::vector<long> peaks;
  for (int i = 0; i < runs; ++i) {
    Run run{};
    if (!measure_one(server.display_name(), desktop.get(), menu, &run)) return 1;
    std::printf("run %2d: menu on screen after %7.1f ms (%ld pixels off), peak resident %6ld kB\n",
                i + 1, run.first_screen_ms, run.pixels_off, run.peak_kb);
    times.push_back(run.first_screen_ms);
    peaks.push_back(run.peak_kb);
  }
  long peak_max = *std::max_element(peaks.begin(), peaks.end());
  std::printf("start to menu on screen: median %.1f ms, max %.1f ms (%d runs)\n", median(times),
              *std::max_element(times.begin(), times.end()), runs);
  std::printf("peak resident memory:    median %ld kB, max %ld kB (goal: at most %ld kB) %s\n",
              median(peaks), peak_max, PEAK_MEMORY_GOAL_KB,
              peak_max <= PEAK_MEMORY_GOAL_KB ? "met" : "MISSED");
  return 0;
}
