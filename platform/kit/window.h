// The game window: one fixed-size window with a drawing area of the size
// asked for, on a thread of the kit's own, with a close and a minimise box.
// Closing it ends the process with status 0.
#pragma once

// A native window handle: the HWND on Windows, the X11 window id elsewhere.
#ifdef _WIN32
struct HWND__;
using WindowHandle = HWND__*;
#else
using WindowHandle = unsigned long;
#endif

// Opens the window with a drawing area of width×height pixels, all black, and
// returns once it exists; the window becomes the draw target. flags is not
// looked at: the game passes 0, a window without a console.
void open_graphics_window(int width, int height, int flags);

// The window's native handle; 0 before it opens.
WindowHandle graphics_window_handle();
