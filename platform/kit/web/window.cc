// The game window is the page's canvas; its handle is the number 1, which no
// dialog of ours takes.
#include "platform/window.h"

#include "platform/draw_target.h"
#include "platform/kit/web/game_canvas.h"
#include "platform/window_repaint.h"

void open_graphics_window(int width, int height, int /*flags*/) {
  if (game_canvas_open()) return;
  open_window_content(width, height);
  open_game_canvas(width, height);
}

WindowHandle graphics_window_handle() { return game_canvas_open() ? 1 : 0; }

void show_window_content() { note_canvas_content_changed(); }
