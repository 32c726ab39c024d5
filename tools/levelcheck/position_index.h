// Positions told apart only by what the search needs: the shapes on the
// cells, up to the left-right mirror image, which the move rules and the
// exit treat alike.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "puzzle/board.h"

// Three bits for the shape on each of the 20 interior cells, row by row. The
// four tall blocks share one shape; a column's run of tall cells still
// splits into blocks only one way, pair by pair from the top, so no two
// positions share a key. A key is never 0: every position holds the 2×2 block.
using PositionKey = std::uint64_t;

struct PositionKeys {
  PositionKey plain;
  PositionKey mirrored;  // of the board's mirror image

  PositionKey canonical() const { return plain < mirrored ? plain : mirrored; }
  bool symmetric() const { return plain == mirrored; }
};

PositionKeys position_keys(const Board& board);

// Numbers for positions, given in the order they are added; a position and
// its mirror image share a number.
class PositionIndex {
 public:
  struct Entry {
    std::uint32_t number;
    bool added;     // the position was new and took the number offered
    bool mirrored;  // the board is the mirror image of the one first added
  };

  Entry find_or_add(const PositionKeys& keys, std::uint32_t next_number);
  // The number of the position or its mirror image, when either was added.
  std::optional<std::uint32_t> find(const PositionKeys& keys) const;

  // Forgets every position and keeps the room they took.
  void clear();

 private:
  struct Slot {
    PositionKey canonical;
    std::uint32_t number;
    bool first_was_canonical;  // the board first added had the canonical key
  };

  void grow();

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};
