#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>

#include "platform/kit/graphics.h"
#include "puzzle/board.h"
#include "puzzle/gbk_text.h"
#include "puzzle/level_file.h"
#include "screens/game_screen.h"
#include "screens/pictures.h"

namespace {

constexpr const char* SONG_FACE = "\xcb\xce\xcc\xe5";  // 宋体
constexpr const char* KAI_FACE = "\xbf\xac\xcc\xe5";   // 楷体
constexpr const char* EXIT_TEXT = "\xb3\xf6\xbf\xda";  // 出口

const Picture* named_piece_picture(CellCode code) {
  switch (code) {
    case PIECE_CC:
      return &CC;
    case PIECE_GY:
      return &GY;
    case PIECE_ZF:
      return &ZF;
    case PIECE_ZY:
      return &ZY;
    case PIECE_MC:
      return &MC;
    case PIECE_HZ:
      return &HZ;
    default:
      return nullptr;
  }
}

const Picture* single_cell_picture(CellCode code) {
  switch (code) {
    case CELL_WALL:
      return &BORDER;
    case CELL_EMPTY:
      return &EMPTY;
    case PIECE_BING:
      return &BING;
    default:
      return nullptr;
  }
}

// A rectangle of window pixels, right and bottom excluded.
struct Area {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool empty() const { return left >= right || top >= bottom; }
};

constexpr Area WHOLE_SCREEN{0, 0, 500, 350};
// The board's interior, where moves happen and no text is drawn.
constexpr Area INTERIOR{CELL_SIZE, CELL_SIZE, (BOARD_COLUMNS - 1) * CELL_SIZE,
                        (BOARD_ROWS - 1) * CELL_SIZE};

Area joined(const Area& a, const Area& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

bool inside(const Area& inner, const Area& outer) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
         inner.bottom <= outer.bottom;
}

Area picture_area(int x, int y, const Picture& picture) {
  return {x, y, x + picture.width, y + picture.height};
}

// The picture copied at (x, y) as draw_picture copies it, but only where it
// falls within the area.
void draw_picture_within(int x, int y, const Picture* picture, const Area& area) {
  const Area whole = picture_area(x, y, *picture);
  const Area part{std::max(whole.left, area.left), std::max(whole.top, area.top),
                  std::min(whole.right, area.right), std::min(whole.bottom, area.bottom)};
  if (part.empty()) return;
  draw_picture_part(part.left, part.top, part.right - part.left, part.bottom - part.top, picture,
                    part.left - x, part.top - y, SRCCOPY);
}

void draw_cells(const Area& area) {
  for (int col = 0; col < BOARD_COLUMNS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      const Picture* picture = single_cell_picture(game_state.Board[cell_index(col, row)]);
      if (picture) draw_picture_within(col * CELL_SIZE, row * CELL_SIZE, picture, area);
    }
  }
}

// Where the named piece's picture stands on the board, if it is drawn: a
// level that lacks the piece finds it at the wall corner, where nothing is
// drawn rather than a piece that is not on the board.
std::optional<CellPos> drawn_piece_place(const Board& board, CellCode code) {
  const CellPos pos = find_piece(board, code);
  if (board[cell_index(pos.col, pos.row)] != code) return std::nullopt;
  return pos;
}

void draw_named_pieces(const Area& area) {
  for (CellCode code = PIECE_CC; code <= PIECE_HZ; ++code) {
    if (const std::optional<CellPos> pos = drawn_piece_place(game_state.Board, code)) {
      draw_picture_within(pos->col * CELL_SIZE, pos->row * CELL_SIZE, named_piece_picture(code),
                          area);
    }
  }
}

// The pictures of the screen, in the order that decides what covers what,
// where they fall within the area.
void draw_pictures(const Area& area) {
  draw_picture_within(300, 0, &GAMEITF, area);
  draw_cells(area);
  draw_named_pieces(area);
  // The exit cells are wall on the board but show as open floor.
  draw_picture_within(100, 300, &EMPTY, area);
  draw_picture_within(150, 300, &EMPTY, area);
}

void draw_texts() {
  set_text_background_mode(TRANSPARENT);
  set_text_colour(0);

  set_text_style(50, 0, SONG_FACE);
  draw_text(100, 300, EXIT_TEXT);

  set_text_style(50, 0, KAI_FACE);
  // The title and its font never change: measured once.
  static const int title_width = text_width("Vennork");
  draw_text(150 - title_width / 2, 0, "Vennork");

  set_text_style(40, 0, SONG_FACE);
  char level_label[32];
  std::snprintf(level_label, sizeof level_label, "\xb5\xda%d\xb9\xd8",
                game_state.CurrentLevel);  // 第%d关
  draw_text(320, 70, level_label);
  draw_text(320, 110, game_state.LevelName);
}

// What frame shows since the last composition of the whole screen, and the
// moves since: a composition of what changed recomposes only the pixels whose
// pictures differ from then.
struct FrameShows {
  bool whole_screen = false;
  Board board{};
  int level = 0;
  std::array<char, LEVEL_NAME_SIZE> level_name{};
};
FrameShows frame_shows;

std::array<char, LEVEL_NAME_SIZE> level_name() {
  std::array<char, LEVEL_NAME_SIZE> name{};
  std::copy(std::begin(game_state.LevelName), std::end(game_state.LevelName), name.begin());
  return name;
}

void note_frame_shows_game_state() {
  frame_shows = {true, game_state.Board, game_state.CurrentLevel, level_name()};
}

// Every pixel whose picture differs between the two boards: the cells whose
// code changed, and where a named piece stood and stands when it moved.
Area changed_area(const Board& before, const Board& after) {
  Area changed;
  for (int i = 0; i < BOARD_CELLS; ++i) {
    if (before[i] == after[i]) continue;
    const CellPos cell = cell_pos(i);
    changed = joined(changed, {cell.col * CELL_SIZE, cell.row * CELL_SIZE,
                               (cell.col + 1) * CELL_SIZE, (cell.row + 1) * CELL_SIZE});
  }
  for (CellCode code = PIECE_CC; code <= PIECE_HZ; ++code) {
    const std::optional<CellPos> was = drawn_piece_place(before, code);
    const std::optional<CellPos> is = drawn_piece_place(after, code);
    if (was == is) continue;
    const Picture& picture = *named_piece_picture(code);
    if (was)
      changed = joined(changed, picture_area(was->col * CELL_SIZE, was->row * CELL_SIZE, picture));
    if (is)
      changed = joined(changed, picture_area(is->col * CELL_SIZE, is->row * CELL_SIZE, picture));
  }
  return changed;
}

}  // namespace

void draw_game_screen() {
  // The window's size, taken only once a level is played: until then its
  // memory is not needed.
  if (frame.width == 0) resize_picture(&frame, WHOLE_SCREEN.right, WHOLE_SCREEN.bottom);
  set_draw_target(&frame);
  draw_pictures(WHOLE_SCREEN);
  draw_texts();
  set_draw_target(nullptr);
  draw_picture(0, 0, &frame, SRCCOPY);
  note_frame_shows_game_state();
}

void let_go_of_game_screen() {
  resize_picture(&frame, 0, 0);
  frame_shows = {};
}

void draw_game_screen_changes() {
  if (!frame_shows.whole_screen || frame_shows.level != game_state.CurrentLevel ||
      frame_shows.level_name != level_name()) {
    draw_game_screen();
    return;
  }
  const Area changed = changed_area(frame_shows.board, game_state.Board);
  if (changed.empty()) return;
  // Texts are drawn whole, so a change that reaches one composes the whole screen.
  if (!inside(changed, INTERIOR)) {
    draw_game_screen();
    return;
  }
  set_draw_target(&frame);
  draw_pictures(changed);
  set_draw_target(nullptr);
  draw_picture_part(changed.left, changed.top, changed.right - changed.left,
                    changed.bottom - changed.top, &frame, changed.left, changed.top, SRCCOPY);
  frame_shows.board = game_state.Board;
}

void prepare_game_screen_texts() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  prepare_text(50, SONG_FACE, EXIT_TEXT);
  prepare_text(50, KAI_FACE, "Vennork");
  // The first level's label and title, as its level file gives them: their
  // glyphs and face serve every level's.
  prepare_text(40, SONG_FACE,
               "\xb5\xda"
               "1"
               "\xb9\xd8");  // 第1关
  if (const std::optional<LevelText> first = read_game_level(1)) {
    const std::string title(gbk_prefix(first->title, LEVEL_NAME_SIZE - 1));
    prepare_text(40, SONG_FACE, title.c_str());
  }
}
