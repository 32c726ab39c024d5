#include "platform/kit/back_end.h"

#include "platform/kit/web/game_canvas.h"

// The canvas is repainted when the game next waits.
void show_window_content() { note_canvas_content_changed(); }
