// Win32's base types, window messages and dialog results as the game, its
// Win32 calls (platform/win32api/) and our dialog manager (platform/dialogs/)
// share them. In the kit, below both, beside the window handle HWND stands for:
// the dialog manager speaks Win32's messages without including the calls that
// run it. On Windows the types are the system's own.
#pragma once

#include <cstdint>

#include "platform/kit/window.h"

using BOOL = int;
using UINT = unsigned int;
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

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// A resource named by number rather than by text.
inline LPCSTR MAKEINTRESOURCEA(WORD number) {
  return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(number));
}

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
