// The text settings every back end shares: they belong to the draw target.
#include "platform/kit/text.h"

#include <mutex>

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
