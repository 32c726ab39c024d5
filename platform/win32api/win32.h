// The contract of the Win32 calls' back ends, which is the calls the game
// makes at start-up: the claim of the one copy's name, the single-instance
// check and the window title, with the base types of
// platform/kit/win32_types.h. Texts are GBK. Each back end provides them:
// our stand-ins where the system has no such calls, and on Windows, as
// below, the system's own; their CMake files say how.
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
// A named mutex of the desktop, for one program at a time; a name under
// "Local\\" lives in the session's namespace. Looked for and taken in one
// step, and held until the process ends. When another program holds it
// already, a handle still comes back and GetLastError() gives
// ERROR_ALREADY_EXISTS; nullptr when the desktop cannot be reached.
// attributes and initial_owner are not looked at.
HANDLE CreateMutexA(void* attributes, BOOL initial_owner, LPCSTR name);

// What the last of these calls that reports one said: ERROR_SUCCESS or
// ERROR_ALREADY_EXISTS.
DWORD GetLastError();

// A top-level window of any program on the desktop whose title is exactly
// window_name; class_name nullptr means any class, otherwise the window's
// class must be that one where the desktop keeps classes. 0 when there is
// none or the desktop cannot be reached.
HWND FindWindowA(const char* class_name, const char* window_name);

// Sets the window's caption; other programs on the desktop see it at once.
BOOL SetWindowTextA(HWND window, const char* text);
#endif
