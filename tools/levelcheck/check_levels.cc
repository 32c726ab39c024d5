/*
 * Turns level files into pass or fail verdicts: a file is read, checked for its form and, if
 * well-formed, solved. check_level_file does this for one path; check_level_files reads all paths
 * first, solves the well-formed levels in one batch and then prints the verdicts in the order of
 * the paths.
 */
#include "tools/levelcheck/check_levels.h"

#include <optional>

#include "puzzle/level_file.h"
#include "tools/levelcheck/level_faults.h"
#include "tools/levelcheck/solver.h"

namespace {

std::string moves_text(int count, const char* kind) {
  return std::to_string(count) + " " + kind + (count == 1 ? "" : "s");
}

// A file read and found well-formed, waiting for its solution.
struct ReadLevel {
  std::optional<LevelVerdict> failed;  // when it cannot be opened or is malformed
  // Meaningful only while failed is empty.
  Board start{};
};

// The board is built only after find_level_fault has accepted the text, so malformed cells never
// reach board_from_cells.
ReadLevel read_level(const std::string& path) {
  std::optional<LevelText> level = read_level_file(path);
  if (!level) return {LevelVerdict{false, path + ": cannot be opened"}};
  if (std::string fault = find_level_fault(*level); !fault.empty()) {
    return {LevelVerdict{false, path + ": " + fault}};
  }
  return {std::nullopt, board_from_cells(level->cells)};
}

LevelVerdict solved_verdict(const std::string& path, const Solution& solution) {
  if (!solution.solvable) return {false, path + ": well-formed, but cannot be solved"};
  return {true, path + ": ok, solvable in " + moves_text(solution.one_cell_moves, "one-cell move") +
                    ", " + moves_text(solution.piece_moves, "move")};
}

}  // namespace

LevelVerdict check_level_file(const std::string& path) {
  ReadLevel level = read_level(path);
  if (level.failed) return *level.failed;
  return solved_verdict(path, solve_level(level.start));
}

int check_level_files(const std::vector<std::string>& paths, std::ostream& out) {
  if (paths.empty()) {
    out << "usage: levelcheck LEVEL_FILE...\n";
    return 2;
  }
  // The well-formed levels are solved together: levels that share positions
  // share the searches.
  std::vector<ReadLevel> levels;
  std::vector<Board> starts;
  for (const std::string& path : paths) {
    levels.push_back(read_level(path));
    // Failed files add no start, so indexes here can lag behind those of levels.
    if (!levels.back().failed) starts.push_back(levels.back().start);
  }
  const std::vector<Solution> solutions = solve_levels(starts);
  bool all_passed = true;
  // Advances only for well-formed files. With paths good, bad, good there are two solutions, and
  // the third file takes solutions[1]. This relies on solve_levels answering in the order of
  // starts.
  std::size_t next_solution = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const LevelVerdict verdict =
        levels[i].failed ? *levels[i].failed : solved_verdict(paths[i], solutions[next_solution++]);
    out << verdict.line << '\n';
    all_passed = all_passed && verdict.passed;
  }
  return all_passed ? 0 : 1;
}
