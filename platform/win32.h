// Our stand-ins for Win32's types and the two window calls the game makes, on
// the X display: the single-instance check and the window title. Texts are GBK.
#pragma once

#include <cstdint>

#include "platform/window.h"

using BOOL = int;
using UINT = unsigned int;
using WORD = std::uint16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using INT_PTR = std::intptr_t;
using LPCSTR = const char*;
using HWND = WindowHandle;
struct ModuleTag;
using HINSTANCE = const ModuleTag*;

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

// A top-level window of any program whose title is exactly window_name;
// class_name nullptr means any class, otherwise it must be the window's
// WM_CLASS. 0 when there is none or no X display can be reached.
HWND FindWindowA(const char* class_name, const char* window_name);

// Sets the window's caption; another X client sees it at once.
BOOL SetWindowTextA(HWND window, const char* text);
