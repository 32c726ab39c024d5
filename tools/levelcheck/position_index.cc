#include "tools/levelcheck/position_index.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<PositionKey, PIECE_BING + 1> SHAPE_OF_CODE = {
    0,  // CELL_WALL
    1,  // CELL_EMPTY
    2,  // PIECE_CC
    3,  // PIECE_GY
    4, 4, 4, 4,  // PIECE_ZF, PIECE_ZY, PIECE_MC, PIECE_HZ
    5,  // PIECE_BING
};

std::size_t spread(PositionKey key) { return (key * 0x9E3779B97F4A7C15u) >> 24; }

// The twelve bits of a row's four cells in the opposite order.
constexpr std::array<std::uint16_t, 1 << 12> ROW_MIRRORS = [] {
  std::array<std::uint16_t, 1 << 12> mirrors{};
  for (unsigned row = 0; row < mirrors.size(); ++row) {
    unsigned mirrored = 0;
    for (int cell = 0; cell < 4; ++cell) mirrored = mirrored << 3 | (row >> (3 * cell) & 7);
    mirrors[row] = static_cast<std::uint16_t>(mirrored);
  }
  return mirrors;
}();

}  // namespace

PositionKeys position_keys(const Board& board) {
  PositionKeys keys{0, 0};
  for (int row = 1; row <= 5; ++row) {
    PositionKey cells = 0;
    for (int col = 1; col <= 4; ++col) cells = cells << 3 | SHAPE_OF_CODE[board[cell_index(col, row)]];
    keys.plain = keys.plain << 12 | cells;
    keys.mirrored = keys.mirrored << 12 | ROW_MIRRORS[cells];
  }
  return keys;
}

PositionIndex::Entry PositionIndex::find_or_add(const PositionKeys& keys,
                                                std::uint32_t next_number) {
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
