// The Win32 calls the game makes at start-up, the claim of the one copy's
// name, the single-instance check and the window title, with the base types
// of platform/kit/win32_types.h. Texts are GBK. On X11 they are our stand-ins
// on the X display (win32api/x11/), in a browser on Web Locks (win32api/web/);
// on Windows they reach the system's own, as below (win32api/win32/).
#pragma once

#include "platform/kit/win32_types.h"

using DWORD = unsigned long;
using HANDLE = void*;

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;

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

// The named mutex is the system's own, declared as its headers declare it; a
// name under "Local\\" lives in the session's namespace.
extern "C" {
__declspec(dllimport) HANDLE
    __stdcall CreateMutexA(void* attributes, BOOL initial_owner, LPCSTR name);
__declspec(dllimport) DWORD __stdcall GetLastError();
}
#else
// A named mutex of the display, for one program at a time: the ownership of
// the X selection named by name without its "Local\\" (the session's
// namespace, here the display's). Made atomically with the server grabbed,
// held until the process ends. When another client owns it already, a handle
// still comes back and GetLastError() gives ERROR_ALREADY_EXISTS; nullptr
// when no X display can be reached. attributes and initial_owner are not
// looked at. In a browser it is the Web Lock of that name, which every tab of
// the site shares, taken in one step and held while the page lives.
HANDLE CreateMutexA(void* attributes, BOOL initial_owner, LPCSTR name);

// What the last stand-in call that reports one said: ERROR_SUCCESS or
// ERROR_ALREADY_EXISTS.
DWORD GetLastError();

// A top-level window of any program whose title is exactly window_name;
// class_name nullptr means any class, otherwise it must be the window's
// WM_CLASS. 0 when there is none or no X display can be reached. In a browser
// the game window of any tab of the site; the class is not looked at.
HWND FindWindowA(const char* class_name, const char* window_name);

// Sets the window's caption; another X client, or another tab, sees it at once.
BOOL SetWindowTextA(HWND window, const char* text);
#endif
