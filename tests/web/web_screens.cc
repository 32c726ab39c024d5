// What the web build draws, for the browser tests to expect on the game's
// canvas and to check the web kit by: the pictures as the browser's decoder
// gives them, a line of text as the kit draws it, the puzzle screen
// of a level after some moves as the game's drawing composes it with the
// browser's glyphs, the help dialog's client area as our dialog manager draws
// it, and the solver's shortest solution of a level. Loaded by screens.html;
// each call answers with [width, height, pixels] or [count, steps].
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dialogs/dialog_controls.h"
#include "platform/dialogs/dialog_drawing.h"
#include "platform/dialogs/dialog_manager.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/kit/internal/resources.h"
#include "puzzle/board.h"
#include "puzzle/level_file.h"
#include "puzzle/moves.h"
#include "puzzle/pieces.h"
#include "screens/game_screen.h"
#include "screens/help_dialog.h"
#include "screens/pictures.h"
#include "tools/levelcheck/solver.h"

namespace {

std::int32_t answer[3];
// 华容道 Vennork, in GBK.
const char SAMPLE_TEXT[] = "\xbb\xaa\xc8\xdd\xb5\xc0 Vennork";
Picture dialog_client;
std::vector<std::int32_t> steps;

const std::int32_t* shown(const Picture& picture) {
  answer[0] = picture.width;
  answer[1] = picture.height;
  answer[2] = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(picture.pixels.data()));
  return answer;
}

std::optional<DialogWindowPlan> help_dialog_plan() {
  const Resource* resource = find_resource("DIALOG", "#103");
  if (!resource) return std::nullopt;
  const std::optional<DialogTemplate> dialog =
      parse_dialog_template(resource->data, resource->size);
  if (!dialog) return std::nullopt;
  return plan_dialog(*dialog);
}

}  // namespace

extern "C" {

// Decodes the pictures: those the puzzle screen composes from, as the game
// does at start-up, and the four a screen shows whole, as it does for them.
EMSCRIPTEN_KEEPALIVE void prepare_pictures() {
  load_pictures();
  for (Picture* shown_whole : {&MENU, &MAPMENU, &ABTGAME, &WIN}) load_screen_picture(shown_whole);
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* resource_picture(const char* name) {
#define VENNORK_PICTURE_NAMED(picture, load_place, width, height) \
  if (std::string_view(name) == #picture) return shown(picture);
#define VENNORK_NOT_A_RESOURCE(picture)
  VENNORK_PICTURES(VENNORK_PICTURE_NAMED, VENNORK_NOT_A_RESOURCE)
#undef VENNORK_PICTURE_NAMED
#undef VENNORK_NOT_A_RESOURCE
  return nullptr;
}

// A line of 宋体 text, 16 pixels high, red, drawn at (x, 4) onto a white
// picture of 160×24 pixels, its background opaque (black) or transparent;
// then the line's width as text_width measures it.
EMSCRIPTEN_KEEPALIVE const std::int32_t* text_sample(int x, int opaque) {
  static Picture sample(160, 24);
  std::fill(sample.pixels.begin(), sample.pixels.end(), 0x00FFFFFF);
  set_draw_target(&sample);
  set_text_style(16, 0, "\xcb\xce\xcc\xe5");
  set_text_colour(0x000000FF);
  set_text_background_mode(opaque ? OPAQUE : TRANSPARENT);
  draw_text(x, 4, SAMPLE_TEXT);
  set_draw_target(nullptr);
  return shown(sample);
}

EMSCRIPTEN_KEEPALIVE int sample_text_width() {
  Picture measured(1, 1);
  set_draw_target(&measured);
  set_text_style(16, 0, "\xcb\xce\xcc\xe5");
  const int width = text_width(SAMPLE_TEXT);
  set_draw_target(nullptr);
  return width;
}

// The puzzle screen of the level after drags, each four numbers: the board
// cell pressed (column, row) and the direction (dx, dy) of one cell, as a
// player's press selects and a release moves.
EMSCRIPTEN_KEEPALIVE const std::int32_t* puzzle_screen(int level, const std::int32_t* drags,
                                                       int drag_count) {
  game_state.CurrentLevel = level;
  game_state.Selection = 0;
  game_state.LastMove = NO_LAST_MOVE;
  load_level(level);
  for (int i = 0; i < drag_count; ++i) {
    const std::int32_t* drag = drags + 4 * i;
    const CellPos cell{drag[0], drag[1]};
    if (game_state.Board[cell_index(cell.col, cell.row)] != CELL_EMPTY) {
      game_state.Selection = selection_at(game_state.Board, cell);
    }
    move_piece(game_state.Selection, drag[2], drag[3]);
  }
  draw_game_screen();
  return shown(frame);
}

// The help dialog's client area with its button focused, as it opens.
EMSCRIPTEN_KEEPALIVE const std::int32_t* help_dialog_client() {
  const std::optional<DialogWindowPlan> plan = help_dialog_plan();
  if (!plan) return nullptr;
  draw_dialog(dialog_client, *plan, DialogFace{.focused = first_tab_stop(*plan)});
  return shown(dialog_client);
}

// The place of the control of that kind (0 the button, 1 the bitmap): x,
// y, width, height.
EMSCRIPTEN_KEEPALIVE const std::int32_t* help_dialog_control(int bitmap) {
  static std::int32_t place[4];
  const std::optional<DialogWindowPlan> plan = help_dialog_plan();
  if (!plan) return nullptr;
  for (const DialogControl& control : plan->controls) {
    if (bitmap ? control.kind == ControlKind::STATIC_BITMAP : control.id == IDC_CLOSE_HELP) {
      place[0] = control.place.x;
      place[1] = control.place.y;
      place[2] = control.place.width;
      place[3] = control.place.height;
      return place;
    }
  }
  return nullptr;
}

// The steps of the level's shortest solution, five numbers each: the board
// cell of the piece's top-left (column, row), the direction (dx, dy), and 0.
EMSCRIPTEN_KEEPALIVE const std::int32_t* level_solution(int level) {
  load_level(level);
  steps.clear();
  for (const SolutionStep& step : solution_steps(game_state.Board)) {
    steps.insert(steps.end(), {step.cell.col, step.cell.row, step.dx, step.dy, 0});
  }
  answer[0] = static_cast<std::int32_t>(steps.size() / 5);
  answer[1] = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(steps.data()));
  return answer;
}
}
