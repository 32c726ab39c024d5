#include "tools/levelcheck/level_faults.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

bool is_cell_letter(char c) { return cell_code_for(c) != CELL_WALL; }

bool is_space(char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

std::string hex_byte(char c) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned char>(c));
  return text;
}

std::string name_of_space(char c) {
  switch (c) {
    case '\n': return "a line break";
    case '\r': return "a carriage return";
    case '\t': return "a tab";
    case ' ': return "a space";
    default: return "the whitespace byte " + hex_byte(c);
  }
}

std::string name_of_character(char c) {
  if (c > ' ' && c < 0x7F) return std::string("character '") + c + "'";
  return "byte " + hex_byte(c);
}

std::size_t count_cell_letters(const std::string& text) {
  std::size_t letters = 0;
  while (letters < text.size() && is_cell_letter(text[letters])) ++letters;
  return letters;
}

std::string cell_fault(const LevelText& level) {
  const std::string& cells = level.cells;
  std::size_t letters = count_cell_letters(cells);
  std::string count = std::to_string(letters);
  if (letters == cells.size() && letters < LEVEL_CELL_COUNT) {
    if (letters == 0) return "the file is empty";
    return "only " + count + " cell letters, then the file ends (20 needed)";
  }
  if (letters == cells.size()) {
    // A title may follow the letters directly; one that starts with a letter
    // is more letters.
    if (!level.title_follows_cells) return "";
    std::size_t extra = count_cell_letters(level.title);
    if (extra == 0) return "";
    return "too many cell letters: " + std::to_string(LEVEL_CELL_COUNT + extra) + " (20 needed)";
  }
  char c = cells[letters];
  if (is_space(c)) {
    return "only " + count + " cell letters before " + name_of_space(c) +
           " (20 needed, all on one line)";
  }
  return "unknown " + name_of_character(c) + " at cell " + std::to_string(letters + 1) +
         " (row " + std::to_string(letters / 4 + 1) + ", column " +
         std::to_string(letters % 4 + 1) + ")";
}

bool is_gbk_lead_byte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool is_gbk_trail_byte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// The offset of the first byte that breaks GBK, or the size when none does.
std::size_t gbk_break(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
    } else if (is_gbk_lead_byte(c) && i + 1 < text.size() &&
               is_gbk_trail_byte(static_cast<unsigned char>(text[i + 1]))) {
      i += 2;
    } else {
      return i;
    }
  }
  return i;
}

std::string title_fault(const LevelText& level) {
  const std::string& title = level.title;
  if (title.empty()) return "no title after the cell letters";
  if (std::size_t at = gbk_break(title); at < title.size()) {
    return "title is not valid GBK text at its byte " + std::to_string(at + 1) + " (" +
           hex_byte(title[at]) + ")";
  }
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
  int columns;
  int rows;
};

constexpr std::array<NamedPiece, 6> NAMED_PIECES = {{
    {PIECE_CC, "the 2×2 block C", 2, 2},
    {PIECE_GY, "the wide block G", 2, 1},
    {PIECE_ZF, "the tall block Z", 1, 2},
    {PIECE_ZY, "the tall block z", 1, 2},
    {PIECE_MC, "the tall block M", 1, 2},
    {PIECE_HZ, "the tall block H", 1, 2},
}};

std::string span_text(int columns, int rows) {
  return std::to_string(columns) + (columns == 1 ? " column" : " columns") + " × " +
         std::to_string(rows) + (rows == 1 ? " row" : " rows");
}

// The groups of side-by-side cells that hold the code.
int count_places(const Board& board, CellCode code) {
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
      for (int next : {at - 1, at + 1, at - BOARD_ROWS, at + BOARD_ROWS}) {
        if (next >= 0 && next < BOARD_CELLS && board[next] == code && !counted[next]) {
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
  int left = BOARD_COLUMNS, right = -1, top = BOARD_ROWS, bottom = -1;
  for (int col = 1; col <= 4; ++col) {
    for (int row = 1; row <= 5; ++row) {
      if (board[cell_index(col, row)] != piece.code) continue;
      ++cells;
      left = std::min(left, col);
      right = std::max(right, col);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  std::string name = piece.name;
  if (cells == 0) return name + " is missing";
  if (int places = count_places(board, piece.code); places > 1) {
    return name + " is repeated: its letter stands in " + std::to_string(places) + " places";
  }
  int columns = right - left + 1;
  int rows = bottom - top + 1;
  if (columns != piece.columns || rows != piece.rows || cells != columns * rows) {
    return name + " is not " + span_text(piece.columns, piece.rows) + ": its " +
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

Board board_from_cells(const std::string& cells) {
  Board board;
  board.fill(CELL_WALL);
  for (int k = 0; k < static_cast<int>(cells.size()) && k < LEVEL_CELL_COUNT; ++k) {
    board[cell_index(1 + k % 4, 1 + k / 4)] = cell_code_for(cells[k]);
  }
  return board;
}
