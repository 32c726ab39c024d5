/*
 * Paints a planned dialog into a picture, pixel by pixel for the button edges and through the kit
 * for texts and bitmaps. The kit's calls name no target, so draw_dialog sets the picture as draw
 * target and the text style before any control is drawn, and clears the target at the end.
 * Controls are painted in template order, a later one over an earlier.
 */
#include "platform/dialogs/dialog_drawing.h"

#include <algorithm>
#include <string>

#include "platform/kit/back_end.h"

namespace {

constexpr std::uint32_t HIGHLIGHT = 0x00FFFFFF;
constexpr std::uint32_t LIGHT = 0x00D4D0C8;
constexpr std::uint32_t SHADOW = 0x00808080;
constexpr std::uint32_t DARK_SHADOW = 0x00404040;
constexpr std::uint32_t FRAME = 0x00000000;
constexpr std::uint32_t TEXT = 0x00000000;
constexpr const char* SONG_FACE = "\xcb\xce\xcc\xe5";  // 宋体

// Drops pixels outside the picture, so a control reaching over the edge is clipped.
void put(Picture& target, int x, int y, std::uint32_t colour) {
  if (x < 0 || y < 0 || x >= target.width || y >= target.height) return;
  target.pixels[static_cast<std::size_t>(y) * target.width + x] = colour;
}

void fill(Picture& target, const PixelRect& rect, std::uint32_t colour) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x) put(target, x, y, colour);
  }
}

// The outline one pixel wide just inside rect: top and left in one colour,
// bottom and right in another.
void outline(Picture& target, const PixelRect& rect, std::uint32_t top_left,
             std::uint32_t bottom_right) {
  const int right = rect.x + rect.width - 1;
  const int bottom = rect.y + rect.height - 1;
  for (int x = rect.x; x <= right; ++x) {
    put(target, x, rect.y, top_left);
    put(target, x, bottom, bottom_right);
  }
  // Drawn after the rows, the sides settle the mixed corners: top right ends in bottom_right's
  // colour, bottom left in top_left's.
  for (int y = rect.y; y <= bottom; ++y) {
    put(target, rect.x, y, top_left);
    put(target, right, y, bottom_right);
  }
}

// A size never goes below 0: a width of 5 inset by 4 gives 0, not -3.
PixelRect inset(const PixelRect& rect, int by) {
  return {rect.x + by, rect.y + by, std::max(rect.width - 2 * by, 0),
          std::max(rect.height - 2 * by, 0)};
}

// Every other pixel, as the focus rectangle is drawn.
void dotted_outline(Picture& target, const PixelRect& rect) {
  const int right = rect.x + rect.width - 1;
  const int bottom = rect.y + rect.height - 1;
  for (int x = rect.x; x <= right; x += 2) {
    put(target, x, rect.y, TEXT);
    put(target, x, bottom, TEXT);
  }
  // With a width of 6 the top's dots fall at 0, 2 and 4 and this side's first at 5, so two touch
  // in that corner.
  for (int y = rect.y; y <= bottom; y += 2) {
    put(target, rect.x, y, TEXT);
    put(target, right, y, TEXT);
  }
}

// Gives at least one line, empty for an empty text; "a\n\nb" gives three, the middle one empty and
// still taking up its height.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

// The kit draws GBK text onto its draw target, which is target meanwhile.
void draw_lines(const DialogControl& control) {
  int y = control.place.y;
  for (const std::string& line : lines_of(control.text)) {
    const std::string gbk = utf8_to_gbk(line);
    int x = control.place.x;
    // A line wider than its box starts left of it: 120 pixels in 100 start at -10.
    if (control.centred) x += (control.place.width - text_width(gbk.c_str())) / 2;
    draw_text(x, y, gbk.c_str());
    y += DIALOG_TEXT_HEIGHT;
  }
}

void draw_push_button(Picture& target, const DialogControl& control, bool focused, bool pushed) {
  PixelRect face = control.place;
  fill(target, face, LIGHT);
  if (focused) {
    // The default button's dark frame.
    outline(target, face, FRAME, FRAME);
    // The bevel moves inside the frame; the caption and the dots are placed from control.place, so
    // focus does not shift them.
    face = inset(face, 1);
  }
  if (pushed) {
    outline(target, face, SHADOW, SHADOW);
  } else {
    outline(target, face, HIGHLIGHT, DARK_SHADOW);
    // The inner ring's light half matches the face, so only its shadow shows, beside the dark
    // outer edge.
    outline(target, inset(face, 1), LIGHT, SHADOW);
  }
  // The caption sits centred, one pixel lower and to the right while pushed.
  const std::string gbk = utf8_to_gbk(control.text);
  const int shift = pushed ? 1 : 0;
  const int x = control.place.x + (control.place.width - text_width(gbk.c_str())) / 2 + shift;
  const int y = control.place.y + (control.place.height - DIALOG_TEXT_HEIGHT) / 2 + shift;
  draw_text(x, y, gbk.c_str());
  if (focused) dotted_outline(target, inset(control.place, 4));
}

}  // namespace

void draw_dialog(Picture& target, const DialogWindowPlan& plan, const DialogFace& face) {
  target.width = plan.client_width;
  target.height = plan.client_height;
  // Every pixel is reset, so nothing of an earlier drawing in the same picture remains.
  target.pixels.assign(static_cast<std::size_t>(target.width) * target.height, DIALOG_FACE_COLOUR);
  set_draw_target(&target);
  set_text_background_mode(TRANSPARENT);
  set_text_colour(TEXT);
  set_text_style(DIALOG_TEXT_HEIGHT, 0, SONG_FACE);
  for (std::size_t i = 0; i < plan.controls.size(); ++i) {
    const DialogControl& control = plan.controls[i];
    // The face's focused and pushed are positions in plan.controls, not control ids.
    const int index = static_cast<int>(i);
    switch (control.kind) {
      case ControlKind::STATIC_TEXT:
        draw_lines(control);
        break;
      case ControlKind::STATIC_BITMAP:
        // The bitmap is there in any plan from plan_dialog, which refuses a bitmap static without
        // one.
        draw_picture(control.place.x, control.place.y, control.bitmap.get(), SRCCOPY);
        break;
      case ControlKind::PUSH_BUTTON:
        draw_push_button(target, control, face.focused == index, face.pushed == index);
        break;
    }
  }
  // The picture belongs to the caller, so the kit must not keep drawing into it after the return.
  set_draw_target(nullptr);
}
