// The two Win32 window calls the game makes, the single-instance check and the
// window title, with the base types of platform/kit/win32_types.h. Texts are
// GBK. On X11 they are our stand-ins on the X display (win32api/x11/); on
// Windows they reach the system's own, as below (win32api/win32/).
#pragma once

#include "platform/kit/win32_types.h"

#ifdef _WIN32
// On Windows the game's two calls reach ours, which convert the GBK texts with
// code page 936 and call the wide forms, FindWindowW and SetWindowTextW: the
// ANSI forms would read them in the system's code page, which is 936 only on
// Chinese systems. Ours live in a namespace of their own and are named into
// the game's scope, so that they never meet the system's declarations of the
// same names; win32api/win32/win32.cc, which includes windows.h, defines them
// without this header.
namespace gbk_window_calls {
// A top-level window whose title is exactly window_name; class_name nullptr
// means any class. 0 when there is none.
HWND FindWindowA(const char* class_name, const char* window_name);
// Sets the window's caption.
BOOL SetWindowTextA(HWND window, const char* text);
}  // namespace gbk_window_calls
using gbk_window_calls::FindWindowA;
using gbk_window_calls::SetWindowTextA;
#else
// A top-level window of any program whose title is exactly window_name;
// class_name nullptr means any class, otherwise it must be the window's
// WM_CLASS. 0 when there is none or no X display can be reached.
HWND FindWindowA(const char* class_name, const char* window_name);

// Sets the window's caption; another X client sees it at once.
BOOL SetWindowTextA(HWND window, const char* text);
#endif
