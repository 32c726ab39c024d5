// Feeds any bytes to the level reader as a level file, then plays every
// selection and step over the board it loaded, checking what must hold on
// any board, however malformed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/board.h"
#include "puzzle/level_file.h"
#include "puzzle/moves.h"
#include "puzzle/pieces.h"
#include "tests/support/board_letters.h"
#include "tests/support/scratch_dir.h"

namespace {

constexpr int FUZZ_LEVEL = 1;
constexpr int HIGHEST_SELECTION = 50;
constexpr char EARLIER_TITLE[] = "EARLIER";

void check(bool holds) {
  if (!holds) __builtin_trap();
}

bool every_code_known() {
  for (CellCode code : game_state.Board) {
    if (code < CELL_WALL || code > PIECE_BING) return false;
  }
  return true;
}

int count_of(CellCode code) {
  int count = 0;
  for (CellCode cell : game_state.Board) count += cell == code;
  return count;
}

// Each named piece present exactly once, as the rectangle of its shape.
bool named_pieces_well_formed() {
  for (CellCode code = PIECE_CC; code <= PIECE_HZ; ++code) {
    const auto [width, height] = piece_shape(code);
    if (count_of(code) != width * height) return false;
    CellPos corner = find_piece(code);
    for (int col = corner.col; col < corner.col + width; ++col) {
      for (int row = corner.row; row < corner.row + height; ++row) {
        if (!on_board(col, row) || game_state.Board[cell_index(col, row)] != code) return false;
      }
    }
  }
  return true;
}

// The first cell in column order holding the code, or the corner when none does.
void check_find_piece() {
  for (CellCode code = CELL_WALL; code <= PIECE_BING + 1; ++code) {
    CellPos found = find_piece(code);
    check(on_board(found.col, found.row));
    int found_index = cell_index(found.col, found.row);
    for (int index = 0; index < found_index; ++index) check(game_state.Board[index] != code);
    if (game_state.Board[found_index] != code) {
      check(found == (CellPos{0, 0}) && count_of(code) == 0);
    }
  }
}

void check_level_name() {
  check(std::memchr(game_state.LevelName, '\0', LEVEL_NAME_SIZE) != nullptr);
}

void check_load() {
  check(ring_is_wall());
  check(every_code_known());
  check_level_name();
  check(game_state.CurrentLevel == 0 && game_state.Selection == 0);
  check(game_state.LastMove == NO_LAST_MOVE);
  // A title is stored whole when it fits and otherwise cut to 10 or 11 bytes.
  std::size_t name_length = std::strlen(game_state.LevelName);
  std::optional<LevelText> text = read_level_file(level_path(FUZZ_LEVEL));
  check(text.has_value());
  if (text->title.empty()) {
    check(std::strcmp(game_state.LevelName, EARLIER_TITLE) == 0);
  } else if (text->title.find('\0') == std::string::npos) {
    check(text->title.compare(0, name_length, game_state.LevelName) == 0);
    bool fits = text->title.size() < LEVEL_NAME_SIZE;
    check(fits ? name_length == text->title.size() : name_length >= LEVEL_NAME_SIZE - 2);
  }
}

bool is_soldier_cell(int selection) {
  const CellPos cell = soldier_cell(selection);
  return is_soldier_selection(selection) &&
         game_state.Board[cell_index(cell.col, cell.row)] == PIECE_BING;
}

bool is_selection_value(int selection) {
  return is_named_piece(selection) || is_soldier_selection(selection);
}

// One drag and its undo from the loaded board. A selection outside the table
// changes nothing; on a well-formed board a drag of a named piece or of a
// soldier keeps it well formed, and its undo puts the board back.
void check_move_and_undo(const Board& loaded, bool well_formed, int selection, Step step) {
  game_state.Board = loaded;
  game_state.Selection = selection;
  game_state.LastMove = NO_LAST_MOVE;
  bool selects_a_piece = selection < 11 || is_soldier_cell(selection);

  bool win = move_piece(selection, step.dx, step.dy);
  bool moved = game_state.Board != loaded;
  check(ring_is_wall());
  check(every_code_known());
  check_level_name();
  check(game_state.LastMove == (moved ? step.dy + 2 * step.dx : NO_LAST_MOVE));
  if (!is_selection_value(selection)) check(!moved && !win);
  if (win) {
    check(selection == PIECE_CC && step.dy == 1 && !moved);
    check(find_piece(PIECE_CC) == (CellPos{2, 4}));
  }
  if (!moved) check(game_state.Selection == selection);
  bool stays_well_formed = well_formed && selects_a_piece;
  if (stays_well_formed) {
    check(named_pieces_well_formed());
    for (CellCode code = CELL_WALL; code <= PIECE_BING; ++code) {
      check(count_of(code) == static_cast<int>(std::count(loaded.begin(), loaded.end(), code)));
    }
  }

  undo_last_move();
  check(game_state.Selection == 0);
  check(ring_is_wall());
  check(every_code_known());
  if (stays_well_formed && moved) {
    check(game_state.Board == loaded);
    check(game_state.LastMove == -(step.dy + 2 * step.dx));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchDir scratch;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  scratch.write_level(FUZZ_LEVEL, bytes);

  reset_game_state();
  std::memcpy(game_state.LevelName, EARLIER_TITLE, sizeof EARLIER_TITLE);
  {
    // Only for the reads: libFuzzer's own paths may be relative.
    WorkingDirectory in_scratch(scratch.path());
    load_level(FUZZ_LEVEL);
    check_load();
  }
  check_find_piece();

  const Board loaded = game_state.Board;
  const bool well_formed = named_pieces_well_formed();
  for (int selection = 0; selection <= HIGHEST_SELECTION; ++selection) {
    for (Step step : ALL_STEPS) check_move_and_undo(loaded, well_formed, selection, step);
  }
  return 0;
}
