#include "platform/draw_target.h"

#include <algorithm>

#include "platform/kit_lock.h"

namespace {

Picture* chosen_target = nullptr;  // nullptr: the window

}  // namespace

Picture& window_content() {
  // Never freed: the window thread repaints from it until the process ends.
  static Picture* const content = new Picture;
  return *content;
}

Picture& draw_target() { return chosen_target ? *chosen_target : window_content(); }

bool drawing_on_window() { return chosen_target == nullptr; }

Picture::Picture(int width, int height)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      pixels(static_cast<std::size_t>(this->width) * this->height, 0) {}

Picture::~Picture() {
  std::lock_guard lock(kit_lock());
  if (chosen_target == this) chosen_target = nullptr;
}

void set_draw_target(Picture* target) {
  std::lock_guard lock(kit_lock());
  chosen_target = target;
}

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
