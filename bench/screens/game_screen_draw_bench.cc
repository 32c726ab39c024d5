// The cost of composing the puzzle screen, its copy to the 500×350 window
// content included, beside one bare copy of a whole 500×350 frame: the whole
// screen, as on entering a level, and what a move changes, as after each
// move. Goal: composing after a move at most 1.0× the bare copy.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/kit/graphics.h"
#include "platform/kit/internal/draw_target.h"
#include "puzzle/board.h"
#include "puzzle/level_file.h"
#include "puzzle/moves.h"
#include "screens/game_screen.h"
#include "screens/pictures.h"

namespace {

void load_first_level() {
  static bool loaded = false;
  if (loaded) return;
  std::filesystem::current_path(VENNORK_SOURCE_DIR);
  load_pictures();
  // The window's content, as the game window's opening makes it.
  open_window_content(500, 350);
  game_state.CurrentLevel = 1;
  load_level(1);
  loaded = true;
}

void BM_BareFrameCopy(benchmark::State& state) {
  load_first_level();
  // The frame takes the window's size as the puzzle screen is first composed.
  draw_game_screen();
  Picture target(500, 350);
  set_draw_target(&target);
  for (auto _ : state) {
    draw_picture(0, 0, &frame, SRCCOPY);
    benchmark::DoNotOptimize(target.pixels.data());
  }
  set_draw_target(nullptr);
}
BENCHMARK(BM_BareFrameCopy);

void BM_DrawGameScreen(benchmark::State& state) {
  load_first_level();
  for (auto _ : state) {
    draw_game_screen();
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.counters["window_pixels"] = static_cast<double>(window_content().pixels.size());
}
BENCHMARK(BM_DrawGameScreen);

// The first level's soldier at (2, 4) moved down into the free cell below
// and back up, in turn, each move composed as the puzzle screen composes it.
void BM_DrawGameScreenAfterMove(benchmark::State& state) {
  load_first_level();
  draw_game_screen();
  bool below = false;
  for (auto _ : state) {
    move_piece(below ? 25 : 24, 0, below ? -1 : 1);
    below = !below;
    draw_game_screen_changes();
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_DrawGameScreenAfterMove);

}  // namespace
