// Platform layer only: the one call the portable drawing code makes of the
// window's back end, so that it includes no back end's headers. Implemented
// with the window thread (window_thread-sdl.cc, window-win32.cc).
#pragma once

// Has the window thread repaint the window from its content; returns at once.
// The caller holds the kit lock.
void show_window_content();
