// The Win32 calls of start-up in the browser, on Web Locks, which every tab
// of the page's site shares. A named mutex is a lock of that name, taken in
// one step and held for as long as the page lives; a window title is a lock
// held by the tab whose game window bears it. The game window's title is the
// page's. Browsers give Web Locks to pages served over https or from this
// machine only; elsewhere no other tab's mutex or window is ever found.
#include "platform/win32api/win32.h"

#include <emscripten.h>

#include <string>

#include "platform/kit/back_end.h"

namespace {

DWORD last_error = ERROR_SUCCESS;
// Any handle but nullptr: the lock itself stays with the page.
int the_mutex = 0;

// 1 when another tab holds the lock; otherwise this tab takes it and keeps
// it. A lock found held is noted, for the page to say why the game ends.
// clang-format off
EM_ASYNC_JS(int, lock_held_elsewhere, (const char* utf8_name), {
  if (!navigator.locks) return 0;
  return await new Promise(answer => {
    navigator.locks.request(UTF8ToString(utf8_name), {ifAvailable: true}, lock => {
      if (!lock) {
        Module.vennorkWindowElsewhere = true;
        answer(1);
        return undefined;
      }
      answer(0);
      return new Promise(() => {});
    });
  });
});
// clang-format on

// 1 when the lock is held, by any tab.
// clang-format off
EM_ASYNC_JS(int, lock_held, (const char* utf8_name), {
  if (!navigator.locks) return 0;
  const name = UTF8ToString(utf8_name);
  const state = await navigator.locks.query();
  const held = state.held.some(lock => lock.name === name);
  if (held && !(Module.vennorkTitle && Module.vennorkTitle.name === name)) {
    Module.vennorkWindowElsewhere = true;
  }
  return held ? 1 : 0;
});
// clang-format on

// The game window's title is the page's, and its lock moves with it; a
// dialog's is its caption bar's.
// clang-format off
EM_JS(void, set_title, (unsigned long window, const char* utf8_title, const char* utf8_lock), {
  const title = UTF8ToString(utf8_title);
  if (window !== 1) {
    const caption = document.querySelector('[data-window="' + window + '"] .caption');
    if (caption) caption.textContent = title;
    return;
  }
  document.title = title;
  if (!navigator.locks) return;
  if (Module.vennorkTitle) Module.vennorkTitle.release();
  const name = UTF8ToString(utf8_lock);
  let release;
  const held = new Promise(resolve => { release = resolve; });
  Module.vennorkTitle = {name, release};
  navigator.locks.request(name, () => held);
});
// clang-format on

std::string title_lock(const char* gbk_title) { return "window title: " + gbk_to_utf8(gbk_title); }

}  // namespace

HANDLE CreateMutexA(void* /*attributes*/, BOOL /*initial_owner*/, LPCSTR name) {
  if (name == nullptr) return nullptr;
  const bool elsewhere = lock_held_elsewhere(("mutex: " + gbk_to_utf8(name)).c_str());
  last_error = elsewhere ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS;
  return &the_mutex;
}

DWORD GetLastError() { return last_error; }

// The desktop is the browser: the game window of any tab of the site; a
// page's window keeps no class.
HWND FindWindowA(const char* /*class_name*/, const char* window_name) {
  if (window_name == nullptr) return 0;
  // Another tab's window has no handle here: any but 0 says that it exists.
  return lock_held(title_lock(window_name).c_str()) ? HWND{0xFFFFFFFF} : 0;
}

BOOL SetWindowTextA(HWND window, const char* text) {
  if (window == 0 || text == nullptr) return FALSE;
  set_title(window, gbk_to_utf8(text).c_str(), title_lock(text).c_str());
  return TRUE;
}
