// The game's window calls on Windows: GBK texts converted with code page 936
// and handed to the wide calls, so that they read the same on every locale.
// This file includes windows.h and so not win32.h, whose names for these
// functions would meet the system's own; the definitions match its
// declarations in namespace gbk_window_calls (the linker holds them to it).
#include <string>

#include "platform/kit/win32/gbk.h"

#include <windows.h>

namespace gbk_window_calls {

// nullptr for either stands for any class or any title, as in the system's call.
HWND FindWindowA(const char* class_name, const char* window_name) {
  const std::wstring wide_class = gbk_to_utf16(class_name ? class_name : "");
  const std::wstring wide_name = gbk_to_utf16(window_name ? window_name : "");
  return FindWindowW(class_name ? wide_class.c_str() : nullptr,
                     window_name ? wide_name.c_str() : nullptr);
}

BOOL SetWindowTextA(HWND window, const char* text) {
  return SetWindowTextW(window, gbk_to_utf16(text ? text : "").c_str());
}

}  // namespace gbk_window_calls
