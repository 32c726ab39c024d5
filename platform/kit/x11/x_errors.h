// Platform layer only: what the game makes of the X server's errors and of a
// display connection that breaks, on every connection of the process: SDL's
// two and the Win32 stand-ins' own.
#pragma once

#include "platform/kit/window.h"

// Puts the game's handlers in place of Xlib's, whose exit would run the exit
// clean-up on whichever thread met the error, where it can wait for ever on
// a lock that thread or another holds. An error about a window of ours that
// is destroyed is harmless and passes; any other error, and a connection
// that breaks (the X server gone), ends the game at once with status 1 and
// one line on stderr, without the exit clean-up. The first call installs
// them; later ones do nothing, so a handler put over them later (one that
// takes its own connection's errors) stays.
void handle_x_errors();

// The window is about to be destroyed: what was sent to it meanwhile by any
// connection, such as the wake-up SDL sends its newest window, may reach the
// server after it has gone, and fails harmlessly.
void note_window_destroyed(WindowHandle window);
