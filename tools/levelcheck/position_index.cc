/*
 * An open-addressing hash table with linear probing, keyed by the smaller of a position's two
 * keys, so a board and its mirror image share one slot. Key 0 marks a slot as free and ends a
 * probe; entries are dropped only all together, so no gap can cut a probe short.
 */
#include "tools/levelcheck/position_index.h"

#include <algorithm>

namespace {

std::size_t spread(PositionKey key) { return (key * 0x9E3779B97F4A7C15u) >> 24; }

}  // namespace

PositionIndex::Entry PositionIndex::find_or_add(const PositionKeys& keys,
                                                std::uint32_t next_number) {
  // Growing first keeps the table at most half full, so the loop below must meet a free slot:
  // 32768 slots take 16384 positions, and the next call doubles them, even for a known key.
  if (2 * (count_ + 1) > slots_.size()) grow();
  PositionKey canonical = keys.canonical();
  bool canonical_board = keys.plain == canonical;
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = spread(canonical) & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.canonical == canonical) {
      return {slot.number, false, !keys.symmetric() && canonical_board != slot.first_was_canonical};
    }
    if (slot.canonical == 0) {
      slot = {canonical, next_number, canonical_board};
      ++count_;
      return {next_number, true, false};
    }
  }
}

std::optional<std::uint32_t> PositionIndex::find(const PositionKeys& keys) const {
  if (slots_.empty()) return std::nullopt;
  PositionKey canonical = keys.canonical();
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = spread(canonical) & mask;; i = (i + 1) & mask) {
    if (slots_[i].canonical == canonical) return slots_[i].number;
    if (slots_[i].canonical == 0) return std::nullopt;
  }
}

void PositionIndex::clear() {
  std::fill(slots_.begin(), slots_.end(), Slot{0, 0, false});
  count_ = 0;
}

void PositionIndex::grow() {
  std::vector<Slot> old(std::max<std::size_t>(1 << 15, 2 * slots_.size()), Slot{0, 0, false});
  old.swap(slots_);
  std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.canonical == 0) continue;
    std::size_t i = spread(slot.canonical) & mask;
    while (slots_[i].canonical != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}
