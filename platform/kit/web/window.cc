// The game window is the page's canvas; its handle is the number 1, which no
// dialog of ours takes.
#include "platform/kit/back_end.h"
#include "platform/kit/web/canvas_input.h"
#include "platform/kit/web/game_canvas.h"

void open_window(int width, int height) {
  open_game_canvas(width, height);
  start_canvas_input();
}

WindowHandle window_handle() { return game_canvas_open() ? 1 : 0; }
