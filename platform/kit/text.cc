// Text as every back end draws it: the settings belong to the draw target,
// the glyphs are the back end's, and text drawn on the window is shown.
#include "platform/kit/text.h"

#include <algorithm>
#include <mutex>

#include "platform/kit/back_end.h"
#include "platform/kit/internal/draw_target.h"
#include "platform/kit/internal/kit_lock.h"
#include "platform/kit/picture.h"

void set_text_background_mode(int mode) {
  std::lock_guard lock(kit_lock());
  draw_target().text_background_mode = mode;
}

void set_text_colour(std::uint32_t colour) {
  std::lock_guard lock(kit_lock());
  draw_target().text_colour = colour;
}

void set_text_style(int height, int width, const char* face) {
  std::lock_guard lock(kit_lock());
  Picture& target = draw_target();
  target.font_height = height;
  target.font_width = width;
  target.font_face = face;
}

void draw_text(int x, int y, const char* text) {
  std::lock_guard lock(kit_lock());
  Picture& target = draw_target();
  const int width = draw_glyphs(target, x, y, text);
  if (width > 0 && drawing_on_window()) {
    note_window_change({x, y, x + width, y + std::max(target.font_height, 1)});
    show_window_content();
  }
}

int text_width(const char* text) {
  std::lock_guard lock(kit_lock());
  return glyphs_width(draw_target(), text);
}

void prepare_text(int height, const char* face, const char* text) {
  prepare_glyphs(std::max(height, 1), face, text);
}
