// Composes the puzzle screen off-screen, exactly as the game does, and checks
// every pixel of frame against the pictures and texts that belong there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kit/graphics.h"
#include "platform/kit/internal/draw_target.h"
#include "puzzle/board.h"
#include "puzzle/level_file.h"
#include "puzzle/moves.h"
#include "puzzle/pieces.h"
#include "screens/game_screen.h"
#include "screens/pictures.h"
#include "tests/support/scratch_dir.h"

namespace {

constexpr std::uint32_t WHITE = 0x00FFFFFF;
constexpr const char* SONG_FACE = "\xcb\xce\xcc\xe5";  // 宋体
constexpr const char* KAI_FACE = "\xbf\xac\xcc\xe5";   // 楷体

struct Text {
  int x;
  int y;
  int height;
  const char* face;
  std::string text;
};

// What the board and panel look like before any text is drawn, copied pixel
// by pixel here rather than through the kit.
std::vector<std::uint32_t> expected_without_texts() {
  std::vector<std::uint32_t> expected(500 * 350, 0);
  auto paste = [&](int x0, int y0, const Picture& p) {
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) expected[(y0 + y) * 500 + x0 + x] = p.pixel(x, y);
  };
  paste(300, 0, GAMEITF);
  for (int col = 0; col < BOARD_COLUMNS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      switch (game_state.Board[cell_index(col, row)]) {
        case CELL_WALL:
          paste(col * 50, row * 50, BORDER);
          break;
        case CELL_EMPTY:
          paste(col * 50, row * 50, EMPTY);
          break;
        case PIECE_BING:
          paste(col * 50, row * 50, BING);
          break;
        default:
          break;
      }
    }
  }
  const std::pair<CellCode, const Picture*> pieces[] = {{PIECE_CC, &CC}, {PIECE_GY, &GY},
                                                        {PIECE_ZF, &ZF}, {PIECE_ZY, &ZY},
                                                        {PIECE_MC, &MC}, {PIECE_HZ, &HZ}};
  for (auto [code, picture] : pieces) {
    CellPos pos = find_piece(code);
    if (game_state.Board[cell_index(pos.col, pos.row)] == code)
      paste(pos.col * 50, pos.row * 50, *picture);
  }
  paste(100, 300, EMPTY);
  paste(150, 300, EMPTY);
  return expected;
}

// The pixels a text covers, found by drawing it alone in black on white.
std::vector<bool> glyph_pixels(const std::vector<Text>& texts) {
  Picture canvas(500, 350);
  std::fill(canvas.pixels.begin(), canvas.pixels.end(), WHITE);
  set_draw_target(&canvas);
  set_text_background_mode(TRANSPARENT);
  set_text_colour(0);
  for (const Text& t : texts) {
    set_text_style(t.height, 0, t.face);
    draw_text(t.x, t.y, t.text.c_str());
  }
  set_draw_target(nullptr);
  std::vector<bool> covered(500 * 350);
  for (int i = 0; i < 500 * 350; ++i) covered[i] = canvas.pixels[i] == 0;
  return covered;
}

int title_x() {
  Picture canvas(1, 1);
  set_draw_target(&canvas);
  set_text_style(50, 0, KAI_FACE);
  int width = text_width("Vennork");
  set_draw_target(nullptr);
  return 150 - width / 2;
}

std::string level_label(int level) {
  return "\xb5\xda" + std::to_string(level) + "\xb9\xd8";  // 第N关
}

class GameScreenDraw : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { load_pictures(); }

  void load(int level) {
    game_state.CurrentLevel = level;
    game_state.LevelName[0] = '\0';
    load_level(level);
  }

  // Every pixel of frame is the picture's, or black where one of the texts
  // has a glyph, and each text has glyphs.
  void expect_screen(const std::vector<Text>& texts) {
    std::vector<std::uint32_t> expected = expected_without_texts();
    std::vector<bool> covered = glyph_pixels(texts);
    int wrong = 0;
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 500; ++x) {
        std::uint32_t want = covered[y * 500 + x] ? 0 : expected[y * 500 + x];
        if (frame.pixel(x, y) != want && ++wrong <= 5) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << frame.pixel(x, y)
                        << ", expected " << want;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    for (const Text& t : texts) {
      std::vector<bool> own = glyph_pixels({t});
      EXPECT_NE(std::find(own.begin(), own.end(), true), own.end())
          << "text at (" << t.x << ", " << t.y << ") has no glyphs";
    }
  }

  WorkingDirectory shipped_levels_{VENNORK_SOURCE_DIR};
};

TEST_F(GameScreenDraw, FirstLevelShowsCellsPiecesExitAndTexts) {
  load(1);
  ASSERT_GT(GAMEITF.width, 0) << "the pictures are carried in the program";
  draw_game_screen();
  expect_screen({{100, 300, 50, SONG_FACE, "\xb3\xf6\xbf\xda"},  // 出口
                 {title_x(), 0, 50, KAI_FACE, "Vennork"},
                 {320, 70, 40, SONG_FACE, level_label(1)},
                 {320, 110, 40, SONG_FACE, game_state.LevelName}});
}

TEST_F(GameScreenDraw, LevelInPlayDrawsTheSameExitAndTwoDigitLabel) {
  load(12);
  // Play the level a little: move every piece that can go somewhere.
  for (int selection : {2, 3, 4, 5, 6, 7}) {
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) move_piece(selection, dx, dy);
  }
  draw_game_screen();
  expect_screen({{100, 300, 50, SONG_FACE, "\xb3\xf6\xbf\xda"},
                 {title_x(), 0, 50, KAI_FACE, "Vennork"},
                 {320, 70, 40, SONG_FACE, level_label(12)},
                 {320, 110, 40, SONG_FACE, game_state.LevelName}});
}

TEST_F(GameScreenDraw, MissingPieceIsNotDrawnAtTheWallCorner) {
  load(1);
  CellPos cc = find_piece(PIECE_CC);
  for (int dc = 0; dc < 2; ++dc)
    for (int dr = 0; dr < 2; ++dr)
      game_state.Board[cell_index(cc.col + dc, cc.row + dr)] = CELL_EMPTY;
  game_state.LevelName[0] = '\0';
  draw_game_screen();
  expect_screen({{100, 300, 50, SONG_FACE, "\xb3\xf6\xbf\xda"},
                 {title_x(), 0, 50, KAI_FACE, "Vennork"},
                 {320, 70, 40, SONG_FACE, level_label(1)}});
  EXPECT_EQ(frame.pixel(10, 10), BORDER.pixel(10, 10));
}

// Composing only what changed leaves frame and the window just as composing
// the whole screen does, after every kind of change the puzzle screen meets:
// moves of every piece every way, undo, a reset, and boards no level file
// gives (a piece gone, a piece's code on a lone cell).
TEST_F(GameScreenDraw, ComposingTheChangesShowsWhatAWholeCompositionShows) {
  open_window_content(500, 350);
  int compared = 0;
  auto expect_as_whole = [&](const std::string& after) {
    SCOPED_TRACE(after);
    draw_game_screen_changes();
    const std::vector<std::uint32_t> composed = frame.pixels;
    const std::vector<std::uint32_t> shown = window_content().pixels;
    draw_game_screen();
    ASSERT_EQ(composed, frame.pixels) << "frame differs from a whole composition";
    ASSERT_EQ(shown, window_content().pixels) << "the window differs from a whole composition";
    ++compared;
  };
  for (int level : {1, 7, 12}) {
    SCOPED_TRACE("level " + std::to_string(level));
    load(level);
    draw_game_screen();
    expect_as_whole("nothing");
    for (int round = 0; round < 3; ++round) {
      for (int number = 0; number < INTERIOR_CELLS; ++number) {
        const CellPos cell = interior_cell(number);
        for (Step step : ALL_STEPS) {
          const int selection = selection_at(game_state.Board, cell);
          if (selection == 0) continue;
          const Board before = game_state.Board;
          move_piece(selection, step.dx, step.dy);
          if (game_state.Board == before) continue;
          expect_as_whole("a move from (" + std::to_string(cell.col) + ", " +
                          std::to_string(cell.row) + ")");
          if (number % 3 == 0) {
            undo_last_move();
            expect_as_whole("an undo");
          }
        }
      }
    }
    load_level(level);
    expect_as_whole("a reset");
  }
  load(1);
  draw_game_screen();
  const CellPos cc = find_piece(PIECE_CC);
  for (int dc = 0; dc < 2; ++dc)
    for (int dr = 0; dr < 2; ++dr)
      game_state.Board[cell_index(cc.col + dc, cc.row + dr)] = CELL_EMPTY;
  expect_as_whole("the 2×2 block gone");
  game_state.Board[cell_index(4, 5)] = PIECE_CC;
  expect_as_whole("the 2×2 block's code on the bottom right cell alone");
  game_state.Board[cell_index(1, 1)] = PIECE_GY;
  expect_as_whole("the wide block's code on the top left cell as well");
  EXPECT_GT(compared, 60) << "the levels' pieces should have moved";
}

}  // namespace
