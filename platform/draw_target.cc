#include "platform/draw_target.h"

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

void choose_draw_target(Picture* target) { chosen_target = target; }
