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

// The page's locks, by name, each with what gives it up. A page hidden into
// the browser's back-forward cache is no open copy: it gives its locks up,
// and takes them back when it is shown again, unless another tab took them
// meanwhile, when it says so in place of the game. Set up with the first lock.
// clang-format off
EM_JS(void, keep_locks_with_the_page, (), {
  if (Module.vennorkHold || !navigator.locks) return;
  const held = new Map();
  // Resolves to whether the lock is this page's: at once, or, when
  // waiting, once any other holder has let it go.
  Module.vennorkHold = (name, waiting) => new Promise(answer => {
    navigator.locks.request(name, {ifAvailable: !waiting}, lock => {
      if (!lock) {
        answer(false);
        return undefined;
      }
      let release;
      const kept = new Promise(resolve => { release = resolve; });
      held.set(name, release);
      answer(true);
      return kept;
    });
  });
  Module.vennorkRelease = name => {
    const release = held.get(name);
    held.delete(name);
    if (release) release();
  };
  let givenUp = [];
  addEventListener('pagehide', () => {
    givenUp = [...held.keys()];
    for (const name of givenUp) Module.vennorkRelease(name);
  });
  addEventListener('pageshow', async event => {
    if (!event.persisted || givenUp.length === 0) return;
    const names = givenUp;
    givenUp = [];
    for (const name of names) {
      if (await Module.vennorkHold(name, false)) continue;
      for (const taken of names) Module.vennorkRelease(taken);
      document.getElementById('board').hidden = true;
      document.getElementById('another-tab').hidden = false;
      return;
    }
  });
});
// clang-format on

// 1 when another tab holds the lock; otherwise this tab takes it and keeps
// it. A lock found held is noted, for the page to say why the game ends.
// clang-format off
EM_ASYNC_JS(int, lock_held_elsewhere, (const char* utf8_name), {
  if (!navigator.locks) return 0;
  if (await Module.vennorkHold(UTF8ToString(utf8_name), false)) return 0;
  Module.vennorkWindowElsewhere = true;
  return 1;
});
// clang-format on

// 1 when the lock is held, by any tab.
// clang-format off
EM_ASYNC_JS(int, lock_held, (const char* utf8_name), {
  if (!navigator.locks) return 0;
  const name = UTF8ToString(utf8_name);
  const state = await navigator.locks.query();
  const held = state.held.some(lock => lock.name === name);
  if (held && Module.vennorkTitle !== name) Module.vennorkWindowElsewhere = true;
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
  if (Module.vennorkTitle) Module.vennorkRelease(Module.vennorkTitle);
  Module.vennorkTitle = UTF8ToString(utf8_lock);
  Module.vennorkHold(Module.vennorkTitle, true);
});
// clang-format on

std::string title_lock(const char* gbk_title) { return "window title: " + gbk_to_utf8(gbk_title); }

}  // namespace

HANDLE CreateMutexA(void* /*attributes*/, BOOL /*initial_owner*/, LPCSTR name) {
  if (name == nullptr) return nullptr;
  keep_locks_with_the_page();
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
  keep_locks_with_the_page();
  set_title(window, gbk_to_utf8(text).c_str(), title_lock(text).c_str());
  return TRUE;
}
