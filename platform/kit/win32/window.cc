// The game window on Win32, with the thread that owns it: the thread creates
// the window, runs its message loop, repaints it from the kit's copy of its
// content through a DIB section, queues its mouse messages and ends the
// process when the close box is pressed. The Win32 side needs nothing of the
// thread beyond the window's handle, so the thread lives here;
// window_repaint.cc asks it for a repaint through that handle.
#include "platform/kit/back_end.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/kit/internal/draw_target.h"
#include "platform/kit/internal/kit_lock.h"
#include "platform/kit/internal/mouse_messages.h"
#include "platform/kit/picture.h"

// After the kit's headers: windows.h defines the same message and mode
// names as macros of the same values.
#include <windows.h>
#include <windowsx.h>

namespace {

constexpr wchar_t WINDOW_CLASS[] = L"Vennork";
// A fixed size, a caption, a close box and a minimise box, no maximise box.
constexpr DWORD WINDOW_STYLE = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Set once while the window opens, then only read.
HWND the_window = nullptr;

// The window's pixels as the screen gets them, 32 bits a pixel from the top:
// the same layout as a Picture's, 0x00RRGGBB. Window thread only.
HDC content_dc = nullptr;
std::uint32_t* content_bits = nullptr;

bool make_content_dib(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = std::max(width, 1);
  info.bmiHeader.biHeight = -std::max(height, 1);  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib) return false;
  content_dc = CreateCompatibleDC(nullptr);
  SelectObject(content_dc, dib);
  content_bits = static_cast<std::uint32_t*>(bits);
  return true;
}

// Only the part Windows asks for, what drawing changed or the window's
// exposure uncovered, is copied and blitted.
void paint(HWND window) {
  PAINTSTRUCT paint_info;
  HDC dc = BeginPaint(window, &paint_info);
  RECT area = paint_info.rcPaint;
  {
    std::lock_guard lock(kit_lock());
    const Picture& content = window_content();
    area.left = std::max<LONG>(area.left, 0);
    area.top = std::max<LONG>(area.top, 0);
    area.right = std::min<LONG>(area.right, content.width);
    area.bottom = std::min<LONG>(area.bottom, content.height);
    const std::size_t row_bytes =
        area.right > area.left ? (area.right - area.left) * sizeof(std::uint32_t) : 0;
    for (LONG row = area.top; row < area.bottom && row_bytes > 0; ++row) {
      const std::size_t at = static_cast<std::size_t>(row) * content.width + area.left;
      std::memcpy(content_bits + at, content.pixels.data() + at, row_bytes);
    }
  }
  if (area.right > area.left && area.bottom > area.top) {
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, content_dc,
           area.left, area.top, SRCCOPY);
  }
  EndPaint(window, &paint_info);
}

// Ends the process with the normal exit clean-up. The kit lock stays taken, so
// the game thread stops at its next kit call while the Pictures are released.
[[noreturn]] void close_window() {
  kit_lock().lock();
  std::exit(0);
}

void queue_window_mouse_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  int wheel = 0;
  if (message == WM_MOUSEWHEEL) {
    // A wheel message comes wherever the pointer is, in screen coordinates.
    ScreenToClient(window, &at);
    wheel = GET_WHEEL_DELTA_WPARAM(wparam);
  }
  const WORD keys = GET_KEYSTATE_WPARAM(wparam);
  queue_mouse_message(MouseMessage{
      .message = message,
      .x = at.x,
      .y = at.y,
      .ctrl = (keys & MK_CONTROL) != 0,
      .shift = (keys & MK_SHIFT) != 0,
      .left = (keys & MK_LBUTTON) != 0,
      .middle = (keys & MK_MBUTTON) != 0,
      .right = (keys & MK_RBUTTON) != 0,
      .wheel = wheel,
  });
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSEWHEEL) {
    queue_window_mouse_message(window, message, wparam, lparam);
    return 0;
  }
  switch (message) {
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_CLOSE:
      // A modal dialog disables the window; a close request then does nothing.
      if (IsWindowEnabled(window)) close_window();
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

// The executable's name without its folder and extension: the caption until
// the game sets its own.
std::wstring program_name() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name(path, length);
  name = name.substr(name.find_last_of(L"\\/") + 1);
  return name.substr(0, name.rfind(L'.'));
}

// The icon's own image of the size the system shows, rather than one scaled:
// the large for Alt+Tab and the task bar, the small for the caption.
HICON game_icon(HINSTANCE instance, int width_metric, int height_metric) {
  return static_cast<HICON>(LoadImageW(instance, L"VENNORK", IMAGE_ICON,
                                       GetSystemMetrics(width_metric),
                                       GetSystemMetrics(height_metric), LR_SHARED));
}

bool create_window(int width, int height) {
  if (!make_content_dib(width, height)) return false;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.style = CS_DBLCLKS;
  window_class.lpfnWndProc = window_procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window_class.hIcon = game_icon(instance, SM_CXICON, SM_CYICON);
  window_class.hIconSm = game_icon(instance, SM_CXSMICON, SM_CYSMICON);
  window_class.lpszClassName = WINDOW_CLASS;
  if (!RegisterClassExW(&window_class)) return false;
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, WINDOW_STYLE, FALSE, 0);
  the_window = CreateWindowExW(0, WINDOW_CLASS, program_name().c_str(), WINDOW_STYLE, CW_USEDEFAULT,
                               CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                               nullptr, nullptr, instance, nullptr);
  if (!the_window) return false;
  ShowWindow(the_window, SW_SHOWNORMAL);
  UpdateWindow(the_window);
  return true;
}

struct Opening {
  std::mutex lock;
  std::condition_variable done;
  bool opened = false;
};

void run_window_thread(int width, int height, Opening* opening) {
  const bool ok = create_window(width, height);
  {
    std::lock_guard guard(opening->lock);
    opening->opened = true;
  }
  opening->done.notify_one();
  if (!ok) return;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

void open_window(int width, int height) {
  Opening opening;
  // Detached: the process ends through exit on this thread, never by joining it.
  std::thread(run_window_thread, width, height, &opening).detach();
  std::unique_lock guard(opening.lock);
  opening.done.wait(guard, [&opening] { return opening.opened; });
}

WindowHandle window_handle() { return the_window; }
