#include "puzzle/level_file.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "puzzle/gbk_text.h"

namespace {

constexpr int END_OF_DATA = 0x1A;

// Longer titles are of no use to anyone; the reader stops storing there so a
// huge file cannot make it hold huge amounts of memory.
constexpr std::size_t TITLE_STORE_LIMIT = 1024;

constexpr int END = std::ifstream::traits_type::eof();

// One character in text mode, or END; also END where reading fails, as it
// does on a directory (the stream keeps the failure from throwing).
int read_char(std::ifstream& f) {
  const int c = f.get();
  if (c == END_OF_DATA) return END;
  if (c == '\r' && f.peek() == '\n') {
    f.get();
    return '\n';
  }
  return c;
}

}  // namespace

std::string level_path(int level) { return "关卡/关卡" + std::to_string(level) + ".map"; }

std::optional<LevelText> read_level_file(const std::string& path) {
  // The name is UTF-8 on every system: a path made from UTF-8 text opens
  // through the wide call on Windows, whatever the ANSI code page.
  std::ifstream f(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
  if (!f.is_open()) return std::nullopt;

  LevelText text;
  int c = END;
  while (static_cast<int>(text.cells.size()) < LEVEL_CELL_COUNT) {
    c = read_char(f);
    if (c == END) return text;
    text.cells.push_back(static_cast<char>(c));
  }

  c = read_char(f);
  text.title_follows_cells = c != END && !is_level_space(c);
  while (c != END && is_level_space(c)) c = read_char(f);
  while (c != END && !is_level_space(c)) {
    if (text.title.size() < TITLE_STORE_LIMIT) text.title.push_back(static_cast<char>(c));
    c = read_char(f);
  }
  while (c != END && is_level_space(c)) c = read_char(f);
  text.text_after_title = c != END;
  return text;
}

bool is_level_space(int c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

CellCode cell_code_for(char c) {
  switch (c) {
    case 'E':
      return CELL_EMPTY;
    case 'C':
      return PIECE_CC;
    case 'G':
      return PIECE_GY;
    case 'Z':
      return PIECE_ZF;
    case 'z':
      return PIECE_ZY;
    case 'M':
      return PIECE_MC;
    case 'H':
      return PIECE_HZ;
    case 'B':
      return PIECE_BING;
    default:
      return CELL_WALL;
  }
}

Board board_from_cells(std::string_view cells) {
  Board board;
  board.fill(CELL_WALL);
  for (int k = 0; k < static_cast<int>(cells.size()) && k < LEVEL_CELL_COUNT; ++k) {
    const CellPos cell = interior_cell(k);
    board[cell_index(cell.col, cell.row)] = cell_code_for(cells[k]);
  }
  return board;
}

void load_level(int level) {
  std::optional<LevelText> text = read_level_file(level_path(level));
  // No cells at all, from a file that cannot be opened, make every cell a wall.
  game_state.Board = board_from_cells(text ? text->cells : "");
  if (!text || text->title.empty()) return;
  std::string_view name = text->title;
  if (name.size() >= LEVEL_NAME_SIZE) name = gbk_prefix(name, LEVEL_NAME_SIZE - 1);
  std::memcpy(game_state.LevelName, name.data(), name.size());
  game_state.LevelName[name.size()] = '\0';
}
