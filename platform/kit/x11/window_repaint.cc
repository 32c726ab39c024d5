// A repaint on X11: an event to the window thread, which repaints the game
// window's surface.
#include "platform/kit/back_end.h"

#include "platform/kit/x11/window_thread.h"

void show_window_content() { queue_window_repaint(); }
