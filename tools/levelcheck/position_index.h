// Numbers for the positions a search finds, by their keys.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/levelcheck/position_key.h"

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
