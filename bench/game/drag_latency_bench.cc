// A drag as the player feels it, under Xvfb, beside the floor
// (floor_window.cc --swap-on-release: an SDL2 program showing the menu that
// swaps the two cells of the first level's soldier on each release), in
// interleaved rounds, each program started afresh in each. First a drag held
// on the soldier of the first level while the pointer moves about 700 times a
// second: the processor time and context switches of the program and of the X
// server meanwhile, and what the game measured and repainted. Then real drags
// through XTest that move the soldier one cell down and up again, the screen
// polled without pause until both cells show the move: release to the moved
// piece on the window, and the repaints of each drag. Goals: while held, the
// game at most 1.5× the floor's processor time and context switches, the X
// server at most 1.2× its share under the floor; release to the moved piece,
// median at most 1.2× the floor's, 99th percentile at most 3 ms on a quiet
// machine (one 60 Hz frame is 16.7 ms). Run by hand, 5 rounds of 40 drags
// each unless told:
//   build-release/bench/game/drag_latency_bench [rounds] [drags] [--game OTHER_BUILD]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

constexpr double HELD_CPU_GOAL_RATIO = 1.5;
constexpr double HELD_SERVER_GOAL_RATIO = 1.2;
constexpr double HELD_SWITCHES_GOAL_RATIO = 1.5;
constexpr double MEDIAN_GOAL_RATIO = 1.2;
constexpr double P99_GOAL_MS = 3;
constexpr int COL = 2;  // the soldier at (2, 4) and the free cell (2, 5) below it
constexpr int TOP_ROW = 4;
constexpr std::chrono::seconds HELD_FOR{3};
constexpr std::chrono::microseconds BETWEEN_MOVES{1430};  // about 700 a second
// Long enough for whatever a drag makes the program draw to have been drawn.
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
  double program_switches = 0;
  double server_switches = 0;
};

// A press held at the spot for HELD_FOR while the pointer wanders about it;
// the button is released after.
Held hold_drag(Display* display, Window window, Spot spot, pid_t program, pid_t server) {
  press_button(display, window, spot.x, spot.y);
  std::this_thread::sleep_for(DRAG_DRAWN_WITHIN);
  const long program_before = processor_ticks(program);
  const long server_before = processor_ticks(server);
  const long program_switches_before = context_switches(program);
  const long server_switches_before = context_switches(server);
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
  held.program_switches = static_cast<double>(context_switches(program) - program_switches_before);
  held.server_switches = static_cast<double>(context_switches(server) - server_switches_before);
  release_button(display, window, spot.x, spot.y);
  std::this_thread::sleep_for(DRAG_DRAWN_WITHIN);
  return held;
}

// Drags that move the soldier down and up in turn, from where it stands,
// each timed from its release until the window shows both cells moved; the
// counter's figures for each drag go into repaints and pixels when given.
bool time_drags(Display* display, Window window, int drags, bool soldier_below,
                std::vector<double>* latencies, const PaintCounter* counter,
                std::vector<double>* repaints, std::vector<double>* pixels) {
  const std::optional<Rect> place = placement(display, window);
  if (!place) return false;
  const Rect cells{place->x + 50 * COL, place->y + 50 * TOP_ROW, 50, 100};
  const Image soldier_up = column_of(picture("BING"), picture("EMPTY"));
  const Image soldier_down = column_of(picture("EMPTY"), picture("BING"));
  PaintCounts before = counter ? counter->counts() : PaintCounts{};
  for (int i = 0; i < drags; ++i) {
    const bool down = !soldier_below;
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
        return false;
      }
    }
    latencies->push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - released).count());
    soldier_below = down;
    // What the drag drew, all of it drawn before the next one starts.
    std::this_thread::sleep_for(DRAG_DRAWN_WITHIN);
    if (counter) {
      const PaintCounts after = counter->counts();
      repaints->push_back(static_cast<double>(after.repaints - before.repaints));
      pixels->push_back(static_cast<double>(after.pixels_repainted - before.pixels_repainted));
      before = after;
    }
  }
  return true;
}

bool close_program(Display* display, Window window, Program& program, const std::string& title) {
  request_close(display, window);
  ProgramEnd end = program.wait_for_end(EXIT_TIMEOUT);
  if (!exited_with(end, 0)) std::fprintf(stderr, "on closing, it %s\n", describe(end).c_str());
  return wait_until_no_window_titled(display, title, WINDOW_TIMEOUT);
}

struct Round {
  Held held;
  std::vector<double> latencies;
};

// The game on the first level: the held drag, then the timed ones.
bool game_round(const std::string& game_path, const PrivateXServer& server, Display* display,
                int drags, PaintCounter& counter, Round* round, std::vector<double>* repaints,
                std::vector<double>* pixels, PaintCounts* held_counts) {
  std::unique_ptr<Program> game = start(game_path, server.display_name());
  std::optional<Window> found = wait_for_window_titled(display, TITLE, WINDOW_TIMEOUT);
  if (!found) {
    std::fprintf(stderr, "no game window: the game %s\n",
                 describe(game->wait_for_end(milliseconds{0})).c_str());
    return false;
  }
  const Window window = *found;
  if (!shows_screen(display, window, menu_picture())) return false;
  click(display, window, START_SPOT.x, START_SPOT.y);
  if (!shows_screen(display, window, picture("MAPMENU"))) return false;
  click(display, window, level_spot(1).x, level_spot(1).y);
  if (!shows_screen(display, window, puzzle_screen(1))) {
    std::fprintf(stderr, "the first level never showed\n");
    return false;
  }
  std::this_thread::sleep_for(DRAG_DRAWN_WITHIN);
  const PaintCounts before = counter.counts();
  round->held = hold_drag(display, window, cell_spot(COL, TOP_ROW), game->pid(), server.pid());
  const PaintCounts after = counter.counts();
  held_counts->texts_measured += after.texts_measured - before.texts_measured;
  held_counts->repaints += after.repaints - before.repaints;
  held_counts->pixels_repainted += after.pixels_repainted - before.pixels_repainted;
  return time_drags(display, window, drags, false, &round->latencies, &counter, repaints, pixels) &&
         close_program(display, window, *game, TITLE);
}

// The floor: the same held drag, whose release swaps the cells once, then
// the timed drags.
bool floor_round(const PrivateXServer& server, Display* display, int drags, Round* round) {
  auto floor = std::make_unique<Program>(FLOOR_EXECUTABLE, "/", server.display_name(),
                                         std::vector<std::string>{"--swap-on-release"});
  std::optional<Window> window = wait_for_window_titled(display, "floor", WINDOW_TIMEOUT);
  if (!window || !shows_screen(display, *window, menu_picture())) return false;
  round->held = hold_drag(display, *window, cell_spot(COL, TOP_ROW), floor->pid(), server.pid());
  return time_drags(display, *window, drags, true, &round->latencies, nullptr, nullptr, nullptr) &&
         close_program(display, *window, *floor, "floor");
}

std::vector<double> joined(const std::vector<Round>& rounds) {
  std::vector<double> all;
  for (const Round& round : rounds) {
    all.insert(all.end(), round.latencies.begin(), round.latencies.end());
  }
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> rest;
  const std::string game_path = measured_game(argc, argv, &rest);
  const int rounds = rest.empty() ? 5 : std::max(1, std::atoi(rest[0].c_str()));
  const int drags = rest.size() < 2 ? 40 : std::max(1, std::atoi(rest[1].c_str()));
  std::printf("%d interleaved rounds of a 3 s held drag and %d timed drags; before them, %s\n",
              rounds, drags, load_average().c_str());
  SessionBus bus;
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  Display* display = desktop.get();
  PaintCounter counter;

  std::vector<Round> game_rounds(rounds), floor_rounds(rounds);
  std::vector<double> repaints, pixels;
  PaintCounts held_counts;
  for (int i = 0; i < rounds; ++i) {
    auto run_game = [&] {
      return game_round(game_path, server, display, drags, counter, &game_rounds[i], &repaints,
                        &pixels, &held_counts);
    };
    auto run_floor = [&] { return floor_round(server, display, drags, &floor_rounds[i]); };
    // Each goes first in every other round.
    if (!(i % 2 == 0 ? run_game() && run_floor() : run_floor() && run_game())) return 1;
    const Held& g = game_rounds[i].held;
    const Held& f = floor_rounds[i].held;
    std::printf("round %d: held at %.0f moves a second: game %.1f%%, Xvfb %.1f%%, %.0f and %.0f "
                "context switches; floor %.1f%%, Xvfb %.1f%%, %.0f and %.0f; release to the "
                "moved piece median %.2f ms, floor %.2f ms\n",
                i + 1, g.moves_a_second, g.program_percent, g.server_percent, g.program_switches,
                g.server_switches, f.program_percent, f.server_percent, f.program_switches,
                f.server_switches, percentile(game_rounds[i].latencies, 0.5),
                percentile(floor_rounds[i].latencies, 0.5));
  }

  auto held_figure = [&](double Held::*field, const std::vector<Round>& of) {
    std::vector<double> values;
    for (const Round& round : of) values.push_back(round.held.*field);
    return values;
  };
  auto ratios = [&](double Held::*field) {
    std::vector<double> values;
    for (int i = 0; i < rounds; ++i) {
      const double floor_value = floor_rounds[i].held.*field;
      values.push_back(game_rounds[i].held.*field / std::max(floor_value, 1e-9));
    }
    return values;
  };
  auto report_held = [&](const char* what, double Held::*field, int decimals, double goal) {
    const std::vector<double> ratio = ratios(field);
    const double median = percentile(ratio, 0.5);
    std::printf("  %s: game %s\n", what,
                median_and_spread(held_figure(field, game_rounds), decimals).c_str());
    std::printf("  %*s  floor %s\n", static_cast<int>(std::strlen(what)), "",
                median_and_spread(held_figure(field, floor_rounds), decimals).c_str());
    std::printf("  %*s  game / floor %s (goal at most %.1f×) %s\n",
                static_cast<int>(std::strlen(what)), "", median_and_spread(ratio, 2).c_str(), goal,
                verdict(median <= goal));
  };
  std::printf("a drag held %lld s, round by round:\n", static_cast<long long>(HELD_FOR.count()));
  report_held("program, % of one core", &Held::program_percent, 1, HELD_CPU_GOAL_RATIO);
  report_held("its context switches", &Held::program_switches, 0, HELD_SWITCHES_GOAL_RATIO);
  report_held("Xvfb under it, % of one core", &Held::server_percent, 1, HELD_SERVER_GOAL_RATIO);
  std::printf("  the game measured %ld texts and repainted %ld times while held\n",
              held_counts.texts_measured, held_counts.repaints);

  const std::vector<double> game_latencies = joined(game_rounds);
  const std::vector<double> floor_latencies = joined(floor_rounds);
  const double median_ratio = percentile(game_latencies, 0.5) / percentile(floor_latencies, 0.5);
  const double p99 = percentile(game_latencies, 0.99);
  std::printf("release to the moved piece on the window, %zu drags each, ms:\n",
              game_latencies.size());
  std::printf("  game  %s, 99th %.2f (goal at most %.0f) %s\n",
              median_and_spread(game_latencies, 2).c_str(), p99, P99_GOAL_MS,
              verdict(p99 <= P99_GOAL_MS));
  std::printf("  floor %s, 99th %.2f\n", median_and_spread(floor_latencies, 2).c_str(),
              percentile(floor_latencies, 0.99));
  std::printf("  median game / floor %.2f (goal at most %.1f×) %s\n", median_ratio,
              MEDIAN_GOAL_RATIO, verdict(median_ratio <= MEDIAN_GOAL_RATIO));
  std::printf("each drag of the game: median %.0f repaints of %.0f pixels (most %.0f and %.0f)\n",
              percentile(repaints, 0.5), percentile(pixels, 0.5), percentile(repaints, 1),
              percentile(pixels, 1));
  std::printf("after the rounds, %s\n", load_average().c_str());
  return 0;
}
