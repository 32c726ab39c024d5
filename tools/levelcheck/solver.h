// Shortest solutions of a level, searched with the game's own move rules.
#pragma once

#include <cstddef>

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
// counted. The board must be well-formed. The search plays on game_state's
// board, selection and last move, which it leaves as it pleases.
Solution solve_level(const Board& start);
