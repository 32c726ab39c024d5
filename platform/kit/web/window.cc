// The game window is the page's canvas; its handle is the number 1, which no
// dialog of ours takes.
#include "platform/kit/window.h"

#include "platform/kit/internal/draw_target.h"
#include "platform/kit/web/canvas_input.h"
#include "platform/kit/web/game_canvas.h"

void open_graphics_window(int width, int height, int /*flags*/) {
  if (game_canvas_open()) return;
  open_window_content(width, height);
  open_game_canvas(width, height);
  start_canvas_input();
}

WindowHandle graphics_window_handle() { return game_canvas_open() ? 1 : 0; }
