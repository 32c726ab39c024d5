/*
 * Finds the first fault in a level's text and words it for a person to read; an empty string means
 * no fault. find_level_fault checks the cell letters, then the large pieces on the board built
 * from them, then the title. The order matters, because the piece checks need a board made of a
 * full set of known letters.
 */
#include "tools/levelcheck/level_faults.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "puzzle/gbk_text.h"
#include "puzzle/pieces.h"

namespace {

bool is_cell_letter(char c) { return cell_code_for(c) != CELL_WALL; }

std::string hex_byte(char c) {
  char text[8];
  // Without the cast a negative char would be widened with its sign, and the byte 0xB0 would print
  // as 0xFFFFFFB0.
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned char>(c));
  return text;
}

std::string name_of_space(char c) {
  switch (c) {
    case '\n':
      return "a line break";
    case '\r':
      return "a carriage return";
    case '\t':
      return "a tab";
    case ' ':
      return "a space";
    default:
      return "the whitespace byte " + hex_byte(c);
  }
}

std::string name_of_character(char c) {
  // Bytes from 0x80 up fail one of the two bounds whether char is signed or not, so they are shown
  // in hex.
  if (c > ' ' && c < 0x7F) return std::string("character '") + c + "'";
  return "byte " + hex_byte(c);
}

// Counts only the leading letters, so the result is also the index of the first character that is
// not one.
std::size_t count_cell_letters(const std::string& text) {
  std::size_t letters = 0;
  while (letters < text.size() && is_cell_letter(text[letters])) ++letters;
  return letters;
}

std::string cell_fault(const LevelText& level) {
  const std::string& cells = level.cells;
  std::size_t letters = count_cell_letters(cells);
  std::string count = std::to_string(letters);
  // Every character is a letter but there are too few of them, so the text ended early.
  if (letters == cells.size() && letters < LEVEL_CELL_COUNT) {
    if (letters == 0) return "the file is empty";
    return "only " + count + " cell letters, then the file ends (20 needed)";
  }
  if (letters == cells.size()) {
    // A title may follow the letters directly and even start with a letter:
    // the game reads "…HBEEBEasy" as 20 cells and the title "Easy". A title
    // of cell letters alone is more letters.
    const std::string& title = level.title;
    // Only a title made wholly of cell letters counts as surplus: three of them directly after the
    // 20 are reported as 23.
    if (!level.title_follows_cells || count_cell_letters(title) < title.size()) return "";
    return "too many cell letters: " + std::to_string(LEVEL_CELL_COUNT + title.size()) +
           " (20 needed)";
  }
  // The cases above have returned whenever all cells were letters, so this index is within the
  // text.
  char c = cells[letters];
  if (is_level_space(c)) {
    return "only " + count + " cell letters before " + name_of_space(c) +
           " (20 needed, all on one line)";
  }
  // interior_cell takes the number from 0, while the message counts cells from 1.
  const CellPos cell = interior_cell(static_cast<int>(letters));
  return "unknown " + name_of_character(c) + " at cell " + std::to_string(letters + 1) + " (row " +
         std::to_string(cell.row) + ", column " + std::to_string(cell.col) + ")";
}

std::string title_fault(const LevelText& level) {
  const std::string& title = level.title;
  if (title.empty()) return "no title after the cell letters";
  // A break at the title's size means the whole title is valid; otherwise it is the index of the
  // offending byte, reported from 1.
  if (std::size_t at = gbk_break(title); at < title.size()) {
    return "title is not valid GBK text at its byte " + std::to_string(at + 1) + " (" +
           hex_byte(title[at]) + ")";
  }
  // The message spells out its limit, so it has to change along with LEVEL_NAME_SIZE. A Chinese
  // character takes two bytes in GBK, so five fill 10 of the 11 and a sixth would need 12.
  if (title.size() >= LEVEL_NAME_SIZE) {
    return "title too long: " + std::to_string(title.size()) +
           " bytes (at most 11, that is five Chinese characters)";
  }
  if (level.text_after_title) {
    return "more text after the title, which the game never reads (a title holds no spaces)";
  }
  return "";
}

struct NamedPiece {
  CellCode code;
  const char* name;
};

// Checked in this order, so the first faulty piece listed is the one reported.
constexpr std::array<NamedPiece, 6> NAMED_PIECES = {{
    {PIECE_CC, "the 2×2 block C"},
    {PIECE_GY, "the wide block G"},
    {PIECE_ZF, "the tall block Z"},
    {PIECE_ZY, "the tall block z"},
    {PIECE_MC, "the tall block M"},
    {PIECE_HZ, "the tall block H"},
}};

std::string span_text(int columns, int rows) {
  return std::to_string(columns) + (columns == 1 ? " column" : " columns") + " × " +
         std::to_string(rows) + (rows == 1 ? " row" : " rows");
}

// The groups of side-by-side cells that hold the code.
int count_places(const Board& board, CellCode code) {
  // Flood fill: each uncounted cell with the code opens a new place, and the inner loop marks all
  // cells connected to it.
  std::array<bool, BOARD_CELLS> counted{};
  int places = 0;
  for (int start = 0; start < BOARD_CELLS; ++start) {
    if (board[start] != code || counted[start]) continue;
    ++places;
    std::vector<int> group{start};
    counted[start] = true;
    while (!group.empty()) {
      int at = group.back();
      group.pop_back();
      // Neighbours in the same column are 1 apart, those in the next column BOARD_ROWS apart.
      for (int next : {at - 1, at + 1, at - BOARD_ROWS, at + BOARD_ROWS}) {
        if (next >= 0 && next < BOARD_CELLS && board[next] == code && !counted[next]) {
          // Marked when pushed rather than when popped, so no cell enters the group twice.
          counted[next] = true;
          group.push_back(next);
        }
      }
    }
  }
  return places;
}

std::string piece_fault(const Board& board, const NamedPiece& piece) {
  int cells = 0;
  // The bounds start inside out, so the first cell found sets all four; with no cell the function
  // returns before using them.
  int left = BOARD_COLUMNS, right = -1, top = BOARD_ROWS, bottom = -1;
  for (int number = 0; number < INTERIOR_CELLS; ++number) {
    const auto [col, row] = interior_cell(number);
    if (board[cell_index(col, row)] != piece.code) continue;
    ++cells;
    left = std::min(left, col);
    right = std::max(right, col);
    top = std::min(top, row);
    bottom = std::max(bottom, row);
  }
  std::string name = piece.name;
  if (cells == 0) return name + " is missing";
  // Tested before the shape, since two separate copies would otherwise be reported as one oddly
  // sized piece.
  if (int places = count_places(board, piece.code); places > 1) {
    return name + " is repeated: its letter stands in " + std::to_string(places) + " places";
  }
  int columns = right - left + 1;
  int rows = bottom - top + 1;
  const PieceShape shape = piece_shape(piece.code);
  // The span alone is not enough: three cells of the 2×2 block in an L still span 2 columns and 2
  // rows, but 3 is not 4.
  if (PieceShape{columns, rows} != shape || cells != columns * rows) {
    return name + " is not " + span_text(shape.columns, shape.rows) + ": its " +
           std::to_string(cells) + " cells span " + span_text(columns, rows);
  }
  return "";
}

}  // namespace

std::string find_level_fault(const LevelText& level) {
  if (std::string fault = cell_fault(level); !fault.empty()) return fault;
  Board board = board_from_cells(level.cells);
  for (const NamedPiece& piece : NAMED_PIECES) {
    if (std::string fault = piece_fault(board, piece); !fault.empty()) return fault;
  }
  return title_fault(level);
}
