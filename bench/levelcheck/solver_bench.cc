// The level checker's solver on each of the twelve shipped levels, with the
// number of positions it searched, and on all twelve in a row.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "puzzle/level_file.h"
#include "tools/levelcheck/level_faults.h"
#include "tools/levelcheck/solver.h"

namespace {

constexpr int LEVEL_COUNT = 12;

std::optional<Board> read_shipped_level(int level) {
  std::optional<LevelText> text =
      read_level_file(std::string(VENNORK_SOURCE_DIR) + "/" + level_path(level));
  if (!text) return std::nullopt;
  return board_from_cells(text->cells);
}

void BM_SolveLevel(benchmark::State& state) {
  std::optional<Board> start = read_shipped_level(static_cast<int>(state.range(0)));
  if (!start) {
    state.SkipWithError("level file cannot be opened");
    return;
  }
  Solution solution;
  for (auto _ : state) {
    solution = solve_level(*start);
    benchmark::DoNotOptimize(solution);
  }
  state.counters["positions"] = static_cast<double>(solution.positions);
  state.counters["moves"] = solution.piece_moves;
}
BENCHMARK(BM_SolveLevel)->DenseRange(1, LEVEL_COUNT)->Unit(benchmark::kMillisecond);

void BM_SolveAllTwelve(benchmark::State& state) {
  std::vector<Board> starts;
  for (int level = 1; level <= LEVEL_COUNT; ++level) {
    std::optional<Board> start = read_shipped_level(level);
    if (!start) {
      state.SkipWithError("level file cannot be opened");
      return;
    }
    starts.push_back(*start);
  }
  std::size_t positions = 0;
  for (auto _ : state) {
    positions = 0;
    for (const Board& start : starts) positions += solve_level(start).positions;
    benchmark::DoNotOptimize(positions);
  }
  state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(BM_SolveAllTwelve)->Unit(benchmark::kMillisecond);

}  // namespace
