// The canvas is repainted from the kit's copy of the window's content only
// when the game waits, and only the part drawing changed: the browser shows
// nothing of a frame before the script gives the page back anyway, and a
// screen drawn in several copies costs one repaint.
#include "platform/kit/web/game_canvas.h"

#include <emscripten.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/kit/internal/draw_target.h"
#include "platform/kit/internal/kit_lock.h"
#include "platform/kit/mouse.h"
#include "platform/kit/web/page_wait.h"
#include "platform/kit/web/pointer_messages.h"

namespace {

bool opened = false;
bool content_changed = false;
bool enabled = true;
PointerHistory pointer_history;
std::vector<std::uint8_t> canvas_bytes;  // RGBA, as the canvas takes them

// The canvas shows from its first painting on, with the first screen. The
// listeners hand every pointer event of the canvas to
// vennork_pointer_input with its place in canvas pixels, whatever the size
// the page shows the canvas at. The canvas keeps the pointer from a press to
// its release, so a release outside it is reported, and dropped here.
// clang-format off
EM_JS(void, open_canvas_element, (int width, int height), {
  const canvas = document.getElementById('game');
  canvas.width = width;
  canvas.height = height;
  const kinds = {pointerdown: 0, pointermove: 1, pointerup: 2};
  const report = (event, kind, notches) => {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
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
  canvas.addEventListener('wheel', event => {
    if (event.deltaY !== 0) report(event, 3, event.deltaY < 0 ? 1 : -1);
  }, {passive: true});
  canvas.addEventListener('contextmenu', event => event.preventDefault());
});
// clang-format on

// clang-format off
EM_JS(void, put_canvas_bytes, (const std::uint8_t* bytes, int x, int y, int width, int height), {
  const canvas = document.getElementById('game');
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, bytes, width * height * 4);
  canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), x, y);
  canvas.hidden = false;
});
// clang-format on

}  // namespace

void open_game_canvas(int width, int height) {
  open_canvas_element(width, height);
  opened = true;
  content_changed = true;
}

bool game_canvas_open() { return opened; }

void note_canvas_content_changed() { content_changed = true; }

void present_game_canvas() {
  if (!opened || !content_changed) return;
  content_changed = false;
  std::lock_guard lock(kit_lock());
  // Only what drawing changed since the last showing is converted and put.
  const ContentArea changed = take_window_change();
  if (changed.empty()) return;
  const Picture& content = window_content();
  const int width = changed.right - changed.left;
  const int height = changed.bottom - changed.top;
  canvas_bytes.resize(static_cast<std::size_t>(width) * height * 4);
  std::uint8_t* out = canvas_bytes.data();
  for (int row = changed.top; row < changed.bottom; ++row) {
    const std::uint32_t* in = &content.pixels[static_cast<std::size_t>(row) * content.width];
    for (int col = changed.left; col < changed.right; ++col) {
      const std::uint32_t pixel = in[col];
      *out++ = static_cast<std::uint8_t>(pixel >> 16);
      *out++ = static_cast<std::uint8_t>(pixel >> 8);
      *out++ = static_cast<std::uint8_t>(pixel);
      *out++ = 0xFF;
    }
  }
  put_canvas_bytes(canvas_bytes.data(), changed.left, changed.top, width, height);
}

void set_game_canvas_enabled(bool now_enabled) { enabled = now_enabled; }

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
  const Picture& content = window_content();
  const std::optional<MouseEvent> event =
      mouse_event_from_pointer(input, content.width, content.height, pointer_history);
  if (event) append_mouse_event(*event);
}
