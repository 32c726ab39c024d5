// One-cell steps on position keys, for a search that moves no piece on a
// board. What each piece's step needs free and what it changes is read once
// off the game's move rules, from a piece alone on an empty board at each
// top-left cell it fits, so the rules stay the one word on a legal move.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "tools/levelcheck/position_key.h"

// A step of one piece: where it leads, and the piece's top-left interior
// cell before and after it.
struct KeyStep {
  PositionKey after;  // plain, never mirrored
  std::uint8_t anchor_before;
  std::uint8_t anchor_after;
  std::uint8_t direction;  // an index into ALL_STEPS
};

// The steps from one position: at most four for each piece.
struct KeySteps {
  std::array<KeyStep, 4 * INTERIOR_CELLS> steps;
  std::size_t count = 0;

  const KeyStep* begin() const { return steps.data(); }
  const KeyStep* end() const { return steps.data() + count; }
};

// Every step the move rules allow from the position the plain key stands for.
void steps_from(PositionKey position, KeySteps& steps);

// Whether the 2×2 block's next downward step reports the win.
bool reports_win(PositionKey position);

// The top-left cell of the same piece on the position's mirror image.
std::uint8_t mirrored_anchor(PositionKey position, std::uint8_t anchor);
