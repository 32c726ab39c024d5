#include "platform/kit/web/canvas_input.h"

#include <emscripten.h>

#include <optional>

#include "platform/kit/internal/mouse_messages.h"
#include "platform/kit/mouse.h"
#include "platform/kit/web/page_wait.h"
#include "platform/kit/web/pointer_messages.h"

namespace {

bool enabled = true;
PointerHistory pointer_history;

// The listeners hand every pointer event of the canvas to
// vennork_pointer_input with its place in canvas pixels, whatever the size
// the page shows the canvas at. The canvas keeps the pointer from a press to
// its release, so a release outside it is reported, and dropped. The
// canvas's box is asked of the page's layout at each press and kept, in page
// coordinates, for the moves and the release that follow it: asking at each
// of them would have the browser lay the page out again first, where a
// pointer's press has changed its state, to report a box that a gesture
// does not move (one that rotates or resizes the window drops the kept one).
// clang-format off
EM_JS(void, listen_to_canvas, (), {
  const canvas = document.getElementById('game');
  const kinds = {pointerdown: 0, pointermove: 1, pointerup: 2};
  let gestureBox = null;
  const boxOnThePage = event => {
    const box = canvas.getBoundingClientRect();
    return {left: box.left + event.pageX - event.clientX, top: box.top + event.pageY - event.clientY,
            width: box.width, height: box.height};
  };
  addEventListener('resize', () => { gestureBox = null; });
  const report = (event, kind, notches) => {
    let box = gestureBox;
    if (kind === 0 && event.isPrimary) box = gestureBox = boxOnThePage(event);
    if (!box) box = boxOnThePage(event);
    if (kind === 2 && event.isPrimary) gestureBox = null;
    const x = Math.floor((event.pageX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.pageY - box.top) * canvas.height / box.height);
    Module._vennork_pointer_input(kind, event.isPrimary === false ? 0 : 1, event.button,
                                  event.buttons, x, y, event.timeStamp, event.ctrlKey ? 1 : 0,
                                  event.shiftKey ? 1 : 0, notches);
  };
  for (const type of Object.keys(kinds)) {
    canvas.addEventListener(type, event => {
      if (type === 'pointerdown' && event.isPrimary) canvas.setPointerCapture(event.pointerId);
      report(event, kinds[type], 0);
      if (type !== 'pointermove') event.preventDefault();
    });
  }
  canvas.addEventListener('pointercancel', event => {
    if (event.isPrimary) gestureBox = null;
  });
  canvas.addEventListener('wheel', event => {
    if (event.deltaY !== 0) report(event, 3, event.deltaY < 0 ? 1 : -1);
  }, {passive: true});
  canvas.addEventListener('contextmenu', event => event.preventDefault());
});
// clang-format on

}  // namespace

void start_canvas_input() { listen_to_canvas(); }

void set_game_canvas_enabled(bool now_enabled) { enabled = now_enabled; }

// A queued event wakes the waiting game.
extern "C" EMSCRIPTEN_KEEPALIVE void vennork_pointer_input(int kind, int primary, int button,
                                                           int buttons, int x, int y,
                                                           double time_ms, int ctrl, int shift,
                                                           int wheel_notches) {
  if (!enabled) return;
  const PointerInput input{.kind = static_cast<PointerInput::Kind>(kind),
                           .primary = primary != 0,
                           .button = button,
                           .buttons = buttons,
                           .x = x,
                           .y = y,
                           .time_ms = time_ms,
                           .ctrl = ctrl != 0,
                           .shift = shift != 0,
                           .wheel_notches = wheel_notches};
  const std::optional<MouseMessage> message = mouse_message_from_pointer(input, pointer_history);
  // A move resumes the game only where its wait takes moves.
  if (message && queue_mouse_message(*message) && mouse_wait_takes(message->message)) {
    resume_waiting_game();
  }
}
