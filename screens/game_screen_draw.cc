#include <cstdio>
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

void draw_cells() {
  for (int col = 0; col < BOARD_COLUMNS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      const Picture* picture = single_cell_picture(game_state.Board[cell_index(col, row)]);
      if (picture) draw_picture(col * CELL_SIZE, row * CELL_SIZE, picture, SRCCOPY);
    }
  }
}

void draw_named_pieces() {
  for (CellCode code = PIECE_CC; code <= PIECE_HZ; ++code) {
    CellPos pos = find_piece(code);
    // A level that lacks the piece finds it at the wall corner: draw nothing
    // rather than a piece that is not on the board.
    if (game_state.Board[cell_index(pos.col, pos.row)] != code) continue;
    draw_picture(pos.col * CELL_SIZE, pos.row * CELL_SIZE, named_piece_picture(code), SRCCOPY);
  }
}

void draw_texts() {
  set_text_background_mode(TRANSPARENT);
  set_text_colour(0);

  set_text_style(50, 0, SONG_FACE);
  draw_text(100, 300, EXIT_TEXT);

  set_text_style(50, 0, KAI_FACE);
  int title_width = text_width("Vennork");
  draw_text(150 - title_width / 2, 0, "Vennork");

  set_text_style(40, 0, SONG_FACE);
  char level_label[32];
  std::snprintf(level_label, sizeof level_label, "\xb5\xda%d\xb9\xd8",
                game_state.CurrentLevel);  // 第%d关
  draw_text(320, 70, level_label);
  draw_text(320, 110, game_state.LevelName);
}

}  // namespace

void draw_game_screen() {
  set_draw_target(&frame);
  draw_picture(300, 0, &GAMEITF, SRCCOPY);
  draw_cells();
  draw_named_pieces();
  // The exit cells are wall on the board but show as open floor.
  draw_picture(100, 300, &EMPTY, SRCCOPY);
  draw_picture(150, 300, &EMPTY, SRCCOPY);
  draw_texts();
  set_draw_target(nullptr);
  draw_picture(0, 0, &frame, SRCCOPY);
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
