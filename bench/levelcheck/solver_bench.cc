// The level checker's solver on each of the twelve shipped levels, with the
// number of positions it searched; on all twelve one after another, as the
// comparison; and on all twelve together, as levelcheck 关卡/*.map solves
// them: one search of each component they lie in. Goal for all twelve: at
// most 10 ms.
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

std::vector<Board> shipped_levels() {
  std::vector<Board> starts;
  for (int level = 1; level <= LEVEL_COUNT; ++level) {
    std::optional<Board> start = read_shipped_level(level);
    if (!start) return {};
    starts.push_back(*start);
  }
  return starts;
}

void BM_SolveAllTwelveOneByOne(benchmark::State& state) {
  const std::vector<Board> starts = shipped_levels();
  if (starts.empty()) {
    state.SkipWithError("level file cannot be opened");
    return;
  }
  std::size_t positions = 0;
  for (auto _ : state) {
    positions = 0;
    for (const Board& start : starts) positions += solve_level(start).positions;
    benchmark::DoNotOptimize(positions);
  }
  state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(BM_SolveAllTwelveOneByOne)->Unit(benchmark::kMillisecond);

void BM_SolveAllTwelveTogether(benchmark::State& state) {
  const std::vector<Board> starts = shipped_levels();
  if (starts.empty()) {
    state.SkipWithError("level file cannot be opened");
    return;
  }
  int moves = 0;
  for (auto _ : state) {
    moves = 0;
    for (const Solution& solution : solve_levels(starts)) moves += solution.piece_moves;
    benchmark::DoNotOptimize(moves);
  }
  state.counters["moves"] = moves;
}
BENCHMARK(BM_SolveAllTwelveTogether)->Unit(benchmark::kMillisecond);

}  // namespace
