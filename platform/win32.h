// Our stand-ins for the two Win32 window calls the game makes, on the X
// display: the single-instance check and the window title. Texts are GBK.
#pragma once

#include "platform/graphics.h"

// A top-level window of any program whose title is exactly window_name;
// class_name nullptr means any class, otherwise it must be the window's
// WM_CLASS. 0 when there is none or no X display can be reached.
WindowHandle FindWindowA(const char* class_name, const char* window_name);

// Sets the window's caption; another X client sees it at once.
bool SetWindowTextA(WindowHandle window, const char* text);
