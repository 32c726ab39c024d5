// A dialog's window on the page: a frame with its caption bar over the game
// canvas, its client area's top-left on the canvas's top-left, scaled with
// the canvas. While it is shown the keyboard is the dialog's, wherever the
// page's focus is; the page has nothing else a click could act on.
#include "platform/dialogs/dialog_window.h"

#include <emscripten.h>

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "platform/kit/web/canvas_input.h"
#include "platform/kit/web/game_canvas.h"
#include "platform/kit/web/page_wait.h"

namespace {

// Game thread only, like the dialogs; handles from 2 up, 1 being the game window's.
std::map<WindowHandle, std::deque<DialogInput>>& dialog_inputs() {
  // Made on the heap and never deleted, so no destructor at program exit takes the queues from a
  // page event that still comes in.
  static auto* const table = new std::map<WindowHandle, std::deque<DialogInput>>;
  return *table;
}

// Only counts up, so an event arriving late for a closed dialog finds no queue rather than a newer
// dialog's.
WindowHandle next_handle = 2;

// The dialog's pointer and keys reach vennork_dialog_input as DialogInput's
// kinds and keys: the primary button or a finger as the left button.
// clang-format off
EM_JS(void, make_dialog_element, (unsigned long handle, const char* utf8_title, int width,
                                  int height), {
  const dialog = document.createElement('div');
  dialog.className = 'dialog';
  dialog.dataset.window = handle;
  dialog.setAttribute('role', 'dialog');
  dialog.setAttribute('aria-modal', 'true');
  dialog.tabIndex = -1;
  dialog.hidden = true;
  const caption = document.createElement('div');
  caption.className = 'caption';
  caption.textContent = UTF8ToString(utf8_title);
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.style.width = (width / 5) + 'cqw';
  dialog.append(caption, canvas);
  document.getElementById('board').append(dialog);
  const send = (kind, key, x, y) => Module._vennork_dialog_input(handle, kind, key, x, y);
  const place = event => {
    const box = canvas.getBoundingClientRect();
    return [Math.floor((event.clientX - box.left) * width / box.width),
            Math.floor((event.clientY - box.top) * height / box.height)];
  };
  canvas.addEventListener('pointerdown', event => {
    event.preventDefault();
    if (!event.isPrimary || event.button !== 0) return;
    canvas.setPointerCapture(event.pointerId);
    send(2, 0, ...place(event));
  });
  canvas.addEventListener('pointerup', event => {
    event.preventDefault();
    if (event.isPrimary && event.button === 0) send(3, 0, ...place(event));
  });
  canvas.addEventListener('pointermove', event => {
    if (event.isPrimary) send(4, 0, ...place(event));
  });
  canvas.addEventListener('contextmenu', event => event.preventDefault());
  const keys = {Enter: 0, NumpadEnter: 0, Space: 1, Escape: 2, Tab: 3};
  const onKey = event => {
    let key = keys[event.code];
    if (key === undefined && event.key === 'Enter') key = 0;
    if (key === undefined && event.key === ' ') key = 1;
    if (key === undefined && event.code === 'F4' && event.altKey) key = 4;
    if (key === undefined) return;
    event.preventDefault();
    event.stopPropagation();
    send(event.type === 'keydown' ? 0 : 1, key, 0, 0);
  };
  dialog.vennorkKeys = onKey;
});
// clang-format on

// clang-format off
EM_JS(void, show_dialog_element, (unsigned long handle), {
  const dialog = document.querySelector('[data-window="' + handle + '"]');
  if (!dialog) return;
  dialog.hidden = false;
  window.addEventListener('keydown', dialog.vennorkKeys, true);
  window.addEventListener('keyup', dialog.vennorkKeys, true);
  dialog.focus({preventScroll: true});
});
// clang-format on

// clang-format off
EM_JS(void, paint_dialog_element, (unsigned long handle, const std::uint8_t* rgba, int width,
                                   int height), {
  const dialog = document.querySelector('[data-window="' + handle + '"]');
  if (!dialog) return;
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  dialog.querySelector('canvas').getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
});
// clang-format on

// clang-format off
EM_JS(void, remove_dialog_element, (unsigned long handle), {
  const dialog = document.querySelector('[data-window="' + handle + '"]');
  if (!dialog) return;
  window.removeEventListener('keydown', dialog.vennorkKeys, true);
  window.removeEventListener('keyup', dialog.vennorkKeys, true);
  dialog.remove();
});
// clang-format on

}  // namespace

WindowHandle open_dialog_window(const std::string& utf8_title, int width, int height) {
  if (!game_canvas_open()) return 0;
  const WindowHandle handle = next_handle++;
  make_dialog_element(handle, utf8_title.c_str(), width, height);
  // operator[] adds an empty queue; this entry is what makes the handle known to the functions
  // below.
  dialog_inputs()[handle];
  return handle;
}

// Repacks each 0x00RRGGBB pixel into the red, green, blue and alpha bytes a canvas takes:
// 0x00D4D0C8 becomes D4, D0, C8, FF. Alpha is set to 0xFF because the pixel's top byte of 0 would
// make it transparent. content must hold width × height pixels, as the page reads four bytes for
// that many whatever the buffer's length.
void paint_dialog_window(WindowHandle dialog, const Picture& content) {
  if (!dialog_inputs().contains(dialog)) return;
  std::vector<std::uint8_t> rgba;
  rgba.reserve(content.pixels.size() * 4);
  for (const std::uint32_t pixel : content.pixels) {
    rgba.insert(rgba.end(),
                {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                 static_cast<std::uint8_t>(pixel), 0xFF});
  }
  // putImageData copies the bytes into the canvas before this call returns, so the local buffer
  // may go afterwards.
  paint_dialog_element(dialog, rgba.data(), content.width, content.height);
}

void show_dialog_window(WindowHandle dialog, const Picture& content) {
  if (!dialog_inputs().contains(dialog)) return;
  // Painted while still hidden, so the dialog appears with its content already in place.
  paint_dialog_window(dialog, content);
  show_dialog_element(dialog);
}

// Takes the oldest input, so a press comes before its release. An empty queue is checked again
// after each wait, since waking alone does not prove that this dialog has input.
DialogInput next_dialog_input(WindowHandle dialog) {
  const auto found = dialog_inputs().find(dialog);
  // An unknown or closed handle answers with a close request, since no input could ever arrive to
  // end a wait on it.
  if (found == dialog_inputs().end()) return {.kind = DialogInput::CLOSE_REQUEST};
  // The reference holds through the wait, because a map keeps its elements in place when others
  // come and go; only erasing this dialog's entry would break it.
  std::deque<DialogInput>& inputs = found->second;
  while (inputs.empty()) wait_showing_game_canvas();
  const DialogInput input = inputs.front();
  inputs.pop_front();
  return input;
}

// Removing the element also takes its key listeners off the page's window, where they would
// otherwise go on swallowing Enter, Space, Esc and Tab. The queue then goes with whatever input
// was not yet read. An unknown handle changes nothing.
void close_dialog_window(WindowHandle dialog) {
  remove_dialog_element(dialog);
  dialog_inputs().erase(dialog);
}

void set_dialog_owner_enabled(bool enabled) { set_game_canvas_enabled(enabled); }

// The page's event handlers call this with plain numbers, which must match the enumerators' order
// in DialogInput and DialogKey: kind 2 is LEFT_DOWN, key 4 is ALT_F4. Pointer events send key 0,
// the value of ENTER, so key means something only for the key kinds.
extern "C" EMSCRIPTEN_KEEPALIVE void vennork_dialog_input(unsigned long dialog, int kind, int key,
                                                          int x, int y) {
  const auto found = dialog_inputs().find(dialog);
  if (found == dialog_inputs().end()) return;
  found->second.push_back({.kind = static_cast<DialogInput::Kind>(kind),
                           .key = static_cast<DialogKey>(key),
                           .x = x,
                           .y = y});
  // Comes after the push, so that a wait in next_dialog_input finds the input when it checks the
  // queue again.
  resume_waiting_game();
}
