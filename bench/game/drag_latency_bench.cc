// A drag as the player feels it, under Xvfb. First a drag held on a soldier
// of the first level while the pointer moves about 700 times a second: the
// processor time of the game and of the X server meanwhile, and what the game
// composed and repainted. Then real drags through XTest that move the soldier
// one cell down and up again, the screen polled without pause until both
// cells show the move: release to the moved piece on the window, and the
// compositions and repaints of each drag. Goals: while held, game at most 10%
// and X server at most 5% of one core; median at most 1 ms, 99th percentile
// at most 3 ms, worst at most 8 ms on a quiet machine (one 60 Hz frame is
// 16.7 ms); the held drag is repeated over the floor's window
// (floor_window.cc) for the share the X server and SDL take by themselves.
// Run by hand, 200 drags unless told:
//   build-release/bench/game/drag_latency_bench [drags] [--game OTHER_BUILD]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/game/measured_process.h"
#include "bench/game/paint_counts.h"
#include "bench/game/session_bus.h"
#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;
using Clock = std::chrono::steady_clock;

constexpr double HELD_GAME_GOAL_PERCENT = 10;
constexpr double HELD_SERVER_GOAL_PERCENT = 5;
constexpr double MEDIAN_GOAL_MS = 1;
constexpr double P99_GOAL_MS = 3;
constexpr double WORST_GOAL_MS = 8;
constexpr int COL = 2;  // the soldier at (2, 4) and the free cell (2, 5) below it
constexpr int TOP_ROW = 4;
constexpr std::chrono::seconds HELD_FOR{3};
constexpr std::chrono::microseconds BETWEEN_MOVES{1430};  // about 700 a second
// Long enough for whatever a drag makes the game draw to have been drawn.
constexpr milliseconds DRAG_DRAWN_WITHIN{30};

// The two cells one above the other: the upper picture over the lower.
Image column_of(const Image& upper, const Image& lower) {
  Image both{upper.width, upper.height + lower.height, upper.pixels};
  both.pixels.insert(both.pixels.end(), lower.pixels.begin(), lower.pixels.end());
  return both;
}

double share_of_core(long ticks, double seconds) {
  return 100.0 * static_cast<double>(ticks) / (static_cast<double>(sysconf(_SC_CLK_TCK)) * seconds);
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

struct Held {
  double seconds = 0;
  double moves_a_second = 0;
  double program_percent = 0;
  double server_percent = 0;
};

// A press held at the spot for HELD_FOR while the pointer wanders about it;
// the button is released after.
Held hold_drag(Display* display, Window window, Spot spot, pid_t program, pid_t server) {
  press_button(display, window, spot.x, spot.y);
  std::this_thread::sleep_for(DRAG_DRAWN_WITHIN);
  const long program_before = processor_ticks(program);
  const long server_before = processor_ticks(server);
  const auto held_from = Clock::now();
  long moves = 0;
  for (auto next = held_from; Clock::now() - held_from < HELD_FOR; next += BETWEEN_MOVES) {
    move_pointer(display, window, spot.x + static_cast<int>(moves % 20) - 10, spot.y);
    ++moves;
    std::this_thread::sleep_until(next);
  }
  Held held;
  held.seconds = std::chrono::duration<double>(Clock::now() - held_from).count();
  held.moves_a_second = moves / held.seconds;
  held.program_percent = share_of_core(processor_ticks(program) - program_before, held.seconds);
  held.server_percent = share_of_core(processor_ticks(server) - server_before, held.seconds);
  release_button(display, window, spot.x, spot.y);
  std::this_thread::sleep_for(DRAG_DRAWN_WITHIN);
  return held;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> rest;
  const std::string game_path = measured_game(argc, argv, &rest);
  const int drags = rest.empty() ? 200 : std::max(1, std::atoi(rest[0].c_str()));
  SessionBus bus;
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  Display* display = desktop.get();
  PaintCounter counter;
  std::unique_ptr<Program> game = start(game_path, server.display_name());
  counter.stop_preloading();
  std::optional<Window> found = wait_for_window_titled(display, TITLE, WINDOW_TIMEOUT);
  if (!found) {
    std::fprintf(stderr, "no game window: the game %s\n",
                 describe(game->wait_for_end(milliseconds{0})).c_str());
    return 1;
  }
  const Window window = *found;
  if (!shows_screen(display, window, menu_picture())) return 1;
  click(display, window, START_SPOT.x, START_SPOT.y);
  if (!shows_screen(display, window, picture("MAPMENU"))) return 1;
  click(display, window, level_spot(1).x, level_spot(1).y);
  if (!shows_screen(display, window, puzzle_screen(1))) {
    std::fprintf(stderr, "the first level never showed\n");
    return 1;
  }
  std::this_thread::sleep_for(DRAG_DRAWN_WITHIN);

  // Held: pressed on the soldier, the pointer wandering within its cell.
  const PaintCounts held_before = counter.counts();
  const Held held = hold_drag(display, window, cell_spot(COL, TOP_ROW), game->pid(), server.pid());
  const PaintCounts held_after = counter.counts();
  std::printf("drag held %.1f s, %.0f pointer moves a second: game %.1f%% of one core (goal at "
              "most %.0f%%) %s, Xvfb %.1f%% (goal at most %.0f%%) %s; %ld compositions, %ld "
              "repaints\n",
              held.seconds, held.moves_a_second, held.program_percent, HELD_GAME_GOAL_PERCENT,
              verdict(held.program_percent <= HELD_GAME_GOAL_PERCENT), held.server_percent,
              HELD_SERVER_GOAL_PERCENT, verdict(held.server_percent <= HELD_SERVER_GOAL_PERCENT),
              held_after.compositions - held_before.compositions,
              held_after.repaints - held_before.repaints);

  std::optional<Rect> place = placement(display, window);
  if (!place) return 1;
  const Rect cells{place->x + 50 * COL, place->y + 50 * TOP_ROW, 50, 100};
  const Image soldier_up = column_of(picture("BING"), picture("EMPTY"));
  const Image soldier_down = column_of(picture("EMPTY"), picture("BING"));

  std::vector<double> latencies;
  PaintCounts before = counter.counts();
  std::vector<double> compositions, repaints;
  for (int i = 0; i < drags; ++i) {
    const bool down = i % 2 == 0;
    const Spot from = cell_spot(COL, down ? TOP_ROW : TOP_ROW + 1);
    const int way = down ? 1 : -1;
    press_button(display, window, from.x, from.y);
    move_pointer(display, window, from.x, from.y + way * DRAG_LENGTH / 2);
    const auto released = Clock::now();
    release_button(display, window, from.x, from.y + way * DRAG_LENGTH);
    const Image& expected = down ? soldier_down : soldier_up;
    for (;;) {
      std::optional<Image> shown = capture_screen(display, cells);
      if (shown &&
          pixels_off(*shown, expected, SCREEN_CHANNEL_TOLERANCE) <= SCREEN_PIXELS_ALLOWED_OFF) {
        break;
      }
      if (Clock::now() - released > SCREEN_TIMEOUT) {
        std::fprintf(stderr, "drag %d never showed\n", i + 1);
        return 1;
      }
    }
    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - released).count());
    // What the drag drew, all of it drawn before the next one starts.
    std::this_thread::sleep_for(DRAG_DRAWN_WITHIN);
    const PaintCounts after = counter.counts();
    compositions.push_back(static_cast<double>(after.compositions - before.compositions));
    repaints.push_back(static_cast<double>(after.repaints - before.repaints));
    before = after;
  }

  const double median = percentile(latencies, 0.5);
  const double p99 = percentile(latencies, 0.99);
  const double worst = percentile(latencies, 1);
  std::printf("release to the moved piece on the window, %d drags: median %.2f ms (goal at most "
              "%.0f) %s, 99th %.2f ms (goal at most %.0f) %s, worst %.2f ms (goal at most %.0f) "
              "%s; one 60 Hz frame is 16.7 ms\n",
              drags, median, MEDIAN_GOAL_MS, verdict(median <= MEDIAN_GOAL_MS), p99, P99_GOAL_MS,
              verdict(p99 <= P99_GOAL_MS), worst, WORST_GOAL_MS, verdict(worst <= WORST_GOAL_MS));
  std::printf("each drag: median %.0f compositions, %.0f repaints (most %.0f and %.0f)\n",
              percentile(compositions, 0.5), percentile(repaints, 0.5), percentile(compositions, 1),
              percentile(repaints, 1));

  request_close(display, window);
  ProgramEnd end = game->wait_for_end(EXIT_TIMEOUT);
  if (!exited_with(end, 0))
    std::fprintf(stderr, "on closing, the game %s\n", describe(end).c_str());

  // The same held drag over the floor's window: what the moves cost the X
  // server and an SDL2 program that does nothing with them.
  std::unique_ptr<Program> floor = start(FLOOR_EXECUTABLE, server.display_name());
  std::optional<Window> floor_window = wait_for_window_titled(display, "floor", WINDOW_TIMEOUT);
  if (!floor_window || !shows_screen(display, *floor_window, menu_picture())) return 1;
  const Held floor_held =
      hold_drag(display, *floor_window, cell_spot(COL, TOP_ROW), floor->pid(), server.pid());
  std::printf("the same held drag over the floor's window: floor %.1f%% of one core, Xvfb %.1f%%\n",
              floor_held.program_percent, floor_held.server_percent);
  request_close(display, *floor_window);
  floor->wait_for_end(EXIT_TIMEOUT);
  return 0;
}
