// The move rules: one-cell steps of the selected piece, undo and the win report.
#pragma once

#include <array>

#include "puzzle/board.h"

// A one-cell step: exactly one of dx and dy is ±1.
struct Step {
  int dx;
  int dy;
  friend bool operator==(const Step&, const Step&) = default;
};

constexpr Step STEP_RIGHT = {1, 0};
constexpr Step STEP_LEFT = {-1, 0};
constexpr Step STEP_DOWN = {0, 1};
constexpr Step STEP_UP = {0, -1};
constexpr std::array<Step, 4> ALL_STEPS = {STEP_RIGHT, STEP_LEFT, STEP_DOWN, STEP_UP};

enum class StepOutcome {
  REFUSED,  // a cell it would enter is taken, or the selection names no piece
  MOVED,
  WIN,  // the win report, which moves nothing
};

// The move rules on any board: moves the piece that selection names one step
// when every cell it enters is free. A soldier's selection follows it to its
// new cell. The 2×2 block stepping down from (2, 4) reports the win instead.
StepOutcome move_piece_on(Board& board, int& selection, Step step);

// Moves the piece that selection names one cell by (dx, dy) on game_state's
// board, as move_piece_on does; records the move in LastMove, and a moved
// soldier's new cell in Selection. True only for the win report.
bool move_piece(int selection, int dx, int dy);

// Moves the selected piece one cell against LastMove, then clears Selection.
void undo_last_move();
