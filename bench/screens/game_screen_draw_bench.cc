// The cost of composing the puzzle screen, beside the bare copy of a whole
// frame that every composition ends with.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/kit/graphics.h"
#include "puzzle/board.h"
#include "puzzle/level_file.h"
#include "screens/game_screen.h"
#include "screens/pictures.h"

namespace {

void load_first_level() {
  static bool loaded = false;
  if (loaded) return;
  std::filesystem::current_path(VENNORK_SOURCE_DIR);
  load_pictures();
  game_state.CurrentLevel = 1;
  load_level(1);
  loaded = true;
}

void BM_BareFrameCopy(benchmark::State& state) {
  load_first_level();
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
}
BENCHMARK(BM_DrawGameScreen);

}  // namespace

BENCHMARK_MAIN();
