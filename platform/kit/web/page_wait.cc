#include "platform/kit/web/page_wait.h"

#include <emscripten.h>

namespace {

// The one promise the game awaits; the page's next input settles it.
// clang-format off
EM_ASYNC_JS(void, await_page_input, (), {
  await new Promise(resolve => { Module.vennorkResume = resolve; });
});
// clang-format on

// clang-format off
EM_JS(void, settle_page_input, (), {
  const resume = Module.vennorkResume;
  Module.vennorkResume = null;
  if (resume) resume();
});
// clang-format on

}  // namespace

void wait_for_page_input() { await_page_input(); }

void resume_waiting_game() { settle_page_input(); }
