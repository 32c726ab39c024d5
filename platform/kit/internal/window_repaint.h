// Platform layer only: the one call the portable drawing code makes of the
// window's back end, so that it includes no back end's headers. Each back end
// implements it in a window_repaint.cc of its own (kit/x11/, kit/win32/).
#pragma once

// Has the window thread repaint the window from its content; returns at once.
// The caller holds the kit lock.
void show_window_content();
