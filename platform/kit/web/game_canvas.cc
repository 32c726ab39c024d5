// The canvas is repainted from the kit's copy of the window's content only
// when the game hands the page back to the browser (its waits, a picture's
// decoding), and only the part drawing changed: the browser shows nothing of
// a frame before the script gives the page back anyway, and a screen drawn
// in several copies costs one repaint.
#include "platform/kit/web/game_canvas.h"

#include <emscripten.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/kit/internal/draw_target.h"
#include "platform/kit/internal/kit_lock.h"
#include "platform/kit/picture.h"
#include "platform/kit/web/page_wait.h"

namespace {

bool opened = false;
bool content_changed = false;
std::vector<std::uint8_t> canvas_bytes;  // RGBA, as the canvas takes them

// The canvas shows from its first painting on, with the first screen.
// clang-format off
EM_JS(void, open_canvas_element, (int width, int height), {
  const canvas = document.getElementById('game');
  canvas.width = width;
  canvas.height = height;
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

void wait_showing_game_canvas() {
  present_game_canvas();
  wait_for_page_input();
}
