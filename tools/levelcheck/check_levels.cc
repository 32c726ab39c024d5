#include "tools/levelcheck/check_levels.h"

#include <optional>

#include "puzzle/level_file.h"
#include "tools/levelcheck/level_faults.h"
#include "tools/levelcheck/solver.h"

namespace {

std::string moves_text(int count, const char* kind) {
  return std::to_string(count) + " " + kind + (count == 1 ? "" : "s");
}

}  // namespace

LevelVerdict check_level_file(const std::string& path) {
  std::optional<LevelText> level = read_level_file(path);
  if (!level) return {false, path + ": cannot be opened"};
  if (std::string fault = find_level_fault(*level); !fault.empty()) {
    return {false, path + ": " + fault};
  }
  Solution solution = solve_level(board_from_cells(level->cells));
  if (!solution.solvable) return {false, path + ": well-formed, but cannot be solved"};
  return {true, path + ": ok, solvable in " + moves_text(solution.one_cell_moves, "one-cell move") +
                    ", " + moves_text(solution.piece_moves, "move")};
}

int check_level_files(const std::vector<std::string>& paths, std::ostream& out) {
  if (paths.empty()) {
    out << "usage: levelcheck LEVEL_FILE...\n";
    return 2;
  }
  bool all_passed = true;
  for (const std::string& path : paths) {
    LevelVerdict verdict = check_level_file(path);
    out << verdict.line << '\n';
    all_passed = all_passed && verdict.passed;
  }
  return all_passed ? 0 : 1;
}
