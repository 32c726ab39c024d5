#include "tools/levelcheck/position_index.h"

#include <algorithm>
#include <array>

#include "puzzle/pieces.h"

namespace {

constexpr int BITS_PER_CELL = 3;
constexpr int ROW_BITS = BITS_PER_CELL * INTERIOR_COLUMNS;
static_assert(ROW_BITS * INTERIOR_ROWS <= 64, "a position fits one key");

// What a key holds for each cell code: 0 for the wall, 1 for a free cell, and
// a number from 2 on for each shape, which pieces of that shape share.
constexpr std::array<PositionKey, PIECE_BING + 1> SHAPE_OF_CODE = [] {
  std::array<PositionKey, PIECE_BING + 1> numbers{0, 1};
  PositionKey next_number = 2;
  for (CellCode code = PIECE_CC; code <= PIECE_BING; ++code) {
    CellCode same = PIECE_CC;
    while (piece_shape(same) != piece_shape(code)) ++same;
    numbers[code] = same < code ? numbers[same] : next_number++;
  }
  return numbers;
}();
static_assert(*std::max_element(SHAPE_OF_CODE.begin(), SHAPE_OF_CODE.end()) < 1 << BITS_PER_CELL,
              "every shape's number fits a cell's bits");

std::size_t spread(PositionKey key) { return (key * 0x9E3779B97F4A7C15u) >> 24; }

// The bits of a row's cells in the opposite order.
constexpr std::array<std::uint16_t, 1 << ROW_BITS> ROW_MIRRORS = [] {
  constexpr unsigned CELL_MASK = (1 << BITS_PER_CELL) - 1;
  std::array<std::uint16_t, 1 << ROW_BITS> mirrors{};
  for (unsigned row = 0; row < mirrors.size(); ++row) {
    unsigned mirrored = 0;
    for (int cell = 0; cell < INTERIOR_COLUMNS; ++cell) {
      mirrored = mirrored << BITS_PER_CELL | (row >> (BITS_PER_CELL * cell) & CELL_MASK);
    }
    mirrors[row] = static_cast<std::uint16_t>(mirrored);
  }
  return mirrors;
}();

}  // namespace

PositionKeys position_keys(const Board& board) {
  PositionKeys keys{0, 0};
  for (int row = 1; row <= INTERIOR_ROWS; ++row) {
    PositionKey cells = 0;
    for (int col = 1; col <= INTERIOR_COLUMNS; ++col) {
      cells = cells << BITS_PER_CELL | SHAPE_OF_CODE[board[cell_index(col, row)]];
    }
    keys.plain = keys.plain << ROW_BITS | cells;
    keys.mirrored = keys.mirrored << ROW_BITS | ROW_MIRRORS[cells];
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
