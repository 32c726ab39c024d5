// Shortest solutions of a level, searched with the game's own move rules.
#pragma once

#include <cstddef>
#include <vector>

#include "puzzle/board.h"

struct Solution {
  bool solvable = false;
  int one_cell_moves = 0;  // successful move_piece calls, each one cell
  int piece_moves = 0;     // consecutive steps of one piece count as one move
  // Every position reachable from the start, with pieces of the same shape
  // counted as alike; the search visits them all.
  std::size_t positions = 0;
};

// The fewest moves that bring the 2×2 block to (2, 4), where the next
// downward step reports the win; that report moves nothing and is not
// counted. The board must be well-formed. The search reads the move rules
// off boards of its own and leaves game_state alone.
Solution solve_level(const Board& start);

// The same answers for many levels, one for each start in order. Levels
// whose positions lie in one component share one walk of it and one search
// backwards from its won positions, which answers every position at once.
std::vector<Solution> solve_levels(const std::vector<Board>& starts);

// One one-cell step of a solution: the piece as the game selects it (its
// code, or col×10 + row for a soldier), the board cell of its top-left before
// the step, where a press selects it, and the direction.
struct SolutionStep {
  int selection = 0;
  CellPos cell{0, 0};
  int dx = 0;
  int dy = 0;
  friend bool operator==(const SolutionStep&, const SolutionStep&) = default;
};

// The steps of one shortest solution, one_cell_moves of them, ending with the
// 2×2 block at (2, 4): the downward step that then reports the win is the
// player's to make. Empty when the block already stands there or the level
// cannot be solved. Leaves game_state alone, as solve_level does.
std::vector<SolutionStep> solution_steps(const Board& start);
