// The two window calls in the browser. The game window's title is the
// page's; a window title is a Web Lock of that name, held by the tab whose
// game asked for the title first, so that a second tab of the page finds the
// first game's window, and two tabs opened together never both miss it.
#include "platform/win32api/win32.h"

#include <emscripten.h>

#include "platform/kit/internal/gbk.h"

namespace {

// 1 when another tab of this browser holds the title's lock, which the page
// notes so as to say so if the game then ends; otherwise this tab takes the
// lock and keeps it for as long as the page lives. Browsers
// give Web Locks to pages served over https or from this machine only;
// elsewhere there is no other tab to be found.
// clang-format off
EM_ASYNC_JS(int, title_held_elsewhere, (const char* utf8_title), {
  if (!navigator.locks) return 0;
  const title = UTF8ToString(utf8_title);
  Module.vennorkTitles = Module.vennorkTitles || new Set();
  if (Module.vennorkTitles.has(title)) return 0;
  return await new Promise(answer => {
    navigator.locks.request('window title: ' + title, {ifAvailable: true}, lock => {
      if (!lock) {
        Module.vennorkWindowElsewhere = true;
        answer(1);
        return undefined;
      }
      Module.vennorkTitles.add(title);
      answer(0);
      return new Promise(() => {});
    });
  });
});
// clang-format on

// The game window's title is the page's; a dialog's is its caption bar's.
// clang-format off
EM_JS(void, set_title, (unsigned long window, const char* utf8_title), {
  const title = UTF8ToString(utf8_title);
  if (window === 1) {
    document.title = title;
    return;
  }
  const caption = document.querySelector('[data-window="' + window + '"] .caption');
  if (caption) caption.textContent = title;
});
// clang-format on

}  // namespace

HWND FindWindowA(const char* /*class_name*/, const char* window_name) {
  if (window_name == nullptr) return 0;
  // Another tab's game window has no handle here; any nonzero one says it exists.
  return title_held_elsewhere(gbk_to_utf8(window_name).c_str()) ? HWND{0xFFFFFFFF} : 0;
}

BOOL SetWindowTextA(HWND window, const char* text) {
  if (window == 0 || text == nullptr) return FALSE;
  set_title(window, gbk_to_utf8(text).c_str());
  return TRUE;
}
