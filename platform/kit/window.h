// The game window: one fixed-size window with a drawing area of the size
// asked for, with a close and a minimise box. Closing it ends the process
// with status 0.
#pragma once

// A window's handle as the system knows it: a pointer on Windows, a number
// on the others.
#ifdef _WIN32
struct HWND__;
using WindowHandle = HWND__*;
#else
using WindowHandle = unsigned long;
#endif

// Opens the window with a drawing area of width×height pixels, all black;
// the window becomes the draw target at once. It may still be in the making
// when this returns, and what is drawn meanwhile shows once it is made.
// flags is not looked at: the game passes 0, a window without a console.
void open_graphics_window(int width, int height, int flags);

// The window's native handle, waiting for the window to be made; 0 before
// it is opened or when it cannot be.
WindowHandle graphics_window_handle();
