// Our stand-ins for Win32's types and the calls the game makes at start-up, on
// the X display: the claim of the one copy's name, the single-instance check
// and the window title. Texts are GBK. On Windows the types are the system's
// own and the calls are answered below.
#pragma once

#include <cstdint>

#include "platform/window.h"

using BOOL = int;
using UINT = unsigned int;
using DWORD = unsigned long;
using HANDLE = void*;
using WORD = std::uint16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using INT_PTR = std::intptr_t;
using LPCSTR = const char*;
using HWND = WindowHandle;
#ifdef _WIN32
// The system's own module handle, the type its headers declare.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
#else
struct ModuleTag;
using HINSTANCE = const ModuleTag*;
#endif

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// A resource named by number rather than by text.
inline LPCSTR MAKEINTRESOURCEA(WORD number) {
  return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(number));
}

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

#ifdef _WIN32
// On Windows the game's two calls reach ours, which convert the GBK texts with
// code page 936 and call the wide forms, FindWindowW and SetWindowTextW: the
// ANSI forms would read them in the system's code page, which is 936 only on
// Chinese systems. Ours live in a namespace of their own and are named into
// the game's scope, so that they never meet the system's declarations of the
// same names; win32-windows.cc, which includes windows.h, defines them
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
// looked at.
HANDLE CreateMutexA(void* attributes, BOOL initial_owner, LPCSTR name);

// What the last stand-in call that reports one said: ERROR_SUCCESS or
// ERROR_ALREADY_EXISTS.
DWORD GetLastError();

// A top-level window of any program whose title is exactly window_name;
// class_name nullptr means any class, otherwise it must be the window's
// WM_CLASS. 0 when there is none or no X display can be reached.
HWND FindWindowA(const char* class_name, const char* window_name);

// Sets the window's caption; another X client sees it at once.
BOOL SetWindowTextA(HWND window, const char* text);
#endif
