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
// RGBA bytes, as the canvas takes them, a pixel at a time.
std::vector<std::uint32_t> canvas_pixels;

// The canvas shows from its first painting on, with the first screen. The
// page keeps the canvas and its context for the paintings.
// clang-format off
EM_JS(void, open_canvas_element, (int width, int height), {
  const canvas = document.getElementById('game');
  canvas.width = width;
  canvas.height = height;
  Module.vennorkGameContext = canvas.getContext('2d');
});
// clang-format on

// The picture of the rectangle put last is kept for the next one of its
// size, as the moves of a piece put theirs, and filled with a copy of the
// bytes: making a picture on the program's memory costs more than copying a
// piece's pixels. One larger than any move of a piece changes is not kept.
// clang-format off
EM_JS(void, put_canvas_bytes, (const std::uint8_t* bytes, int x, int y, int width, int height), {
  const context = Module.vennorkGameContext;
  let image = Module.vennorkKeptImage;
  if (!image || image.width !== width || image.height !== height) {
    image = new ImageData(width, height);
    Module.vennorkKeptImage = width * height <= 200 * 200 ? image : null;
  }
  image.data.set(HEAPU8.subarray(bytes, bytes + width * height * 4));
  context.putImageData(image, x, y);
  if (context.canvas.hidden) context.canvas.hidden = false;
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
  canvas_pixels.resize(static_cast<std::size_t>(width) * height);
  std::uint32_t* out = canvas_pixels.data();
  for (int row = changed.top; row < changed.bottom; ++row) {
    const std::uint32_t* in = &content.pixels[static_cast<std::size_t>(row) * content.width];
    for (int col = changed.left; col < changed.right; ++col) {
      // 0x00RRGGBB to the bytes R, G, B and an opaque A, in WebAssembly's
      // little-endian memory.
      const std::uint32_t pixel = in[col];
      *out++ = 0xFF000000U | (pixel & 0xFFU) << 16 | (pixel & 0xFF00U) | (pixel >> 16 & 0xFFU);
    }
  }
  put_canvas_bytes(reinterpret_cast<const std::uint8_t*>(canvas_pixels.data()), changed.left,
                   changed.top, width, height);
}

void wait_showing_game_canvas() {
  present_game_canvas();
  wait_for_page_input();
}
