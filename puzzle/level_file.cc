#include "puzzle/level_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>
#include <system_error>

#include "puzzle/gbk_text.h"

namespace {

constexpr int END_OF_DATA = 0x1A;
constexpr int END = -1;

// Longer titles are of no use to anyone; the reader stops storing there so a
// huge file cannot make it hold huge amounts of memory.
constexpr std::size_t TITLE_STORE_LIMIT = 1024;
// Whitespace a level author may put between the cells and the title.
constexpr std::size_t SPACE_BEFORE_TITLE_LIMIT = 2048;
// All a level can hold: the cells (each may be a CR LF), the whitespace
// before the title and the title's store. Nothing past it is ever read, so a
// file that never ends (or a huge one) costs no more than a level.
constexpr std::size_t LEVEL_READ_LIMIT =
    2 * LEVEL_CELL_COUNT + SPACE_BEFORE_TITLE_LIMIT + TITLE_STORE_LIMIT;

// The bytes read, taken one character at a time in text mode.
class TextModeReader {
 public:
  explicit TextModeReader(std::string_view bytes) : bytes_(bytes) {}

  // One character, or END where the bytes or the data end.
  int next() {
    if (at_ == bytes_.size()) return END;
    const int c = static_cast<unsigned char>(bytes_[at_++]);
    if (c == END_OF_DATA) {
      at_ = bytes_.size();
      return END;
    }
    if (c == '\r' && at_ < bytes_.size() && bytes_[at_] == '\n') {
      ++at_;
      return '\n';
    }
    return c;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Why the last call of the C library failed, from errno, which the streams
// leave as their open and read left it.
std::string last_failure(const char* otherwise) {
  return errno != 0 ? std::strerror(errno) : otherwise;
}

// At most LEVEL_READ_LIMIT bytes from the start of the file, or nothing when
// it cannot be opened or read or is not a regular file: opening a FIFO would
// wait for a writer for ever, and a device may never end. The name is UTF-8
// on every system: a path made from UTF-8 text opens through the wide call on
// Windows, whatever the ANSI code page.
std::optional<std::string> read_level_bytes(const std::string& name, std::string& failure) {
  const std::filesystem::path path(std::u8string(name.begin(), name.end()));
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (error) {
    failure = error.message();
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) return std::nullopt;
  errno = 0;
  std::ifstream f(path, std::ios::binary);
  if (!f.is_open()) {
    failure = last_failure("it cannot be opened");
    return std::nullopt;
  }
  std::string bytes(LEVEL_READ_LIMIT, '\0');
  errno = 0;
  f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (f.bad()) {
    failure = last_failure("it cannot be read");
    return std::nullopt;
  }
  bytes.resize(static_cast<std::size_t>(f.gcount()));
  return bytes;
}

}  // namespace

std::string level_path(int level) { return "关卡/关卡" + std::to_string(level) + ".map"; }

std::optional<LevelText> read_level_file(const std::string& path, std::string* failure) {
  std::string why;
  const std::optional<std::string> bytes = read_level_bytes(path, why);
  if (failure) *failure = why;
  if (!bytes) return std::nullopt;
  TextModeReader f(*bytes);

  LevelText text;
  int c = END;
  while (static_cast<int>(text.cells.size()) < LEVEL_CELL_COUNT) {
    c = f.next();
    if (c == END) return text;
    text.cells.push_back(static_cast<char>(c));
  }

  c = f.next();
  text.title_follows_cells = c != END && !is_level_space(c);
  while (c != END && is_level_space(c)) c = f.next();
  while (c != END && !is_level_space(c)) {
    if (text.title.size() < TITLE_STORE_LIMIT) text.title.push_back(static_cast<char>(c));
    c = f.next();
  }
  while (c != END && is_level_space(c)) c = f.next();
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

std::optional<LevelText> read_game_level(int level) {
  const std::string path = level_path(level);
  std::string failure;
  std::optional<LevelText> text = read_level_file(path, &failure);
  static auto* const reported = new std::set<std::string>;
  if (!failure.empty() && reported->insert(path).second) {
    std::fprintf(stderr, "vennork: cannot read the level \"%s\": %s\n", path.c_str(),
                 failure.c_str());
  }
  return text;
}

void load_level(int level) {
  std::optional<LevelText> text = read_game_level(level);
  // No cells at all, from a file that cannot be opened, make every cell a wall.
  game_state.Board = board_from_cells(text ? text->cells : "");
  if (!text || text->title.empty()) return;
  std::string_view name = text->title;
  if (name.size() >= LEVEL_NAME_SIZE) name = gbk_prefix(name, LEVEL_NAME_SIZE - 1);
  std::memcpy(game_state.LevelName, name.data(), name.size());
  game_state.LevelName[name.size()] = '\0';
}
