// How soon a drag shows: a real press, drag and release through XTest moves
// a soldier of the first level one cell, and the screen is polled without
// pause until both cells show the move. Timed from the release, which is what
// moves the piece, to the first capture that shows it; the soldier goes down
// and up again. Goal: under 16.7 ms (one frame at 60 Hz) even at worst.
// Run by hand, 200 drags unless told:
//   build/bench/game/drag_latency_bench [drags]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;
using Clock = std::chrono::steady_clock;

constexpr double GOAL_MS = 16.7;
constexpr int COL = 2;  // the soldier at (2, 4) and the free cell (2, 5) below it
constexpr int TOP_ROW = 4;

// The two cells one above the other: the upper picture over the lower.
Image column_of(const Image& upper, const Image& lower) {
  Image both{upper.width, upper.height + lower.height, upper.pixels};
  both.pixels.insert(both.pixels.end(), lower.pixels.begin(), lower.pixels.end());
  return both;
}

}  // namespace

int main(int argc, char** argv) {
  const int drags = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  Display* display = desktop.get();
  std::unique_ptr<Program> game = start(game_executable(), server.display_name());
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

  std::optional<Rect> place = placement(display, window);
  if (!place) return 1;
  const Rect cells{place->x + 50 * COL, place->y + 50 * TOP_ROW, 50, 100};
  const Image soldier_up = column_of(picture("BING"), picture("EMPTY"));
  const Image soldier_down = column_of(picture("EMPTY"), picture("BING"));

  std::vector<double> latencies;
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
  }

  std::vector<double> sorted = latencies;
  std::sort(sorted.begin(), sorted.end());
  const double worst = sorted.back();
  std::printf("release to the moved piece on screen, %d drags: median %.2f ms, 90th %.2f ms, "
              "worst %.2f ms (goal: worst under %.1f ms) %s\n",
              drags, sorted[sorted.size() / 2], sorted[sorted.size() * 9 / 10], worst, GOAL_MS,
              worst < GOAL_MS ? "met" : "MISSED");

  request_close(display, window);
  ProgramEnd end = game->wait_for_end(EXIT_TIMEOUT);
  if (!exited_with(end, 0))
    std::fprintf(stderr, "on closing, the game %s\n", describe(end).c_str());
  return 0;
}
