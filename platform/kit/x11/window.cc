// The window on X11 is the window thread's, which makes it and runs it.
#include "platform/kit/back_end.h"
#include "platform/kit/x11/window_thread.h"

void open_window(int width, int height) { start_window_thread(width, height); }

WindowHandle window_handle() { return game_window_handle(); }
