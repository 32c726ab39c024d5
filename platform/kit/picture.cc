#include "platform/kit/picture.h"

#include <algorithm>
#include <cstring>

#include "platform/kit/back_end.h"
#include "platform/kit/internal/draw_target.h"
#include "platform/kit/internal/kit_lock.h"

namespace {

// The part of a picture a copy takes: width×height pixels from (x, y).
struct SourcePart {
  int x;
  int y;
  int width;
  int height;
};

// Copies the part of source onto target with its top-left corner at (x, y),
// clipped to the source and the target. On the window only the rows that
// differ are copied, and noted as changed: a moved piece changes a few rows of
// the part the puzzle screen copies.
void copy_picture(const Picture& source, SourcePart part, int x, int y, Picture& target,
                  bool on_window) {
  // Within the source first; what is cut from its left or top moves the destination too.
  const long from_left = std::max(part.x, 0);
  const long from_top = std::max(part.y, 0);
  const long from_right = std::min<long>(static_cast<long>(part.x) + part.width, source.width);
  const long from_bottom = std::min<long>(static_cast<long>(part.y) + part.height, source.height);
  if (from_left >= from_right || from_top >= from_bottom) return;
  const long to_x = static_cast<long>(x) + (from_left - part.x);
  const long to_y = static_cast<long>(y) + (from_top - part.y);
  const long left = std::max(to_x, 0L);
  const long top = std::max(to_y, 0L);
  const long right = std::min<long>(to_x + (from_right - from_left), target.width);
  const long bottom = std::min<long>(to_y + (from_bottom - from_top), target.height);
  if (left >= right || top >= bottom) return;
  // Where the source pixel for the target's (0, 0) would lie.
  const long shift_x = from_left - to_x;
  const long shift_y = from_top - to_y;
  const std::size_t row_bytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
  long first_changed = bottom;
  long last_changed = top - 1;
  for (long row = top; row < bottom; ++row) {
    const std::uint32_t* from =
        &source.pixels[static_cast<std::size_t>(row + shift_y) * source.width + (left + shift_x)];
    std::uint32_t* to = &target.pixels[static_cast<std::size_t>(row) * target.width + left];
    if (!on_window) {
      std::memcpy(to, from, row_bytes);
    } else if (std::memcmp(to, from, row_bytes) != 0) {
      std::memcpy(to, from, row_bytes);
      first_changed = std::min(first_changed, row);
      last_changed = row;
    }
  }
  if (on_window) {
    note_window_change({static_cast<int>(left), static_cast<int>(first_changed),
                        static_cast<int>(right), static_cast<int>(last_changed + 1)});
  }
}

}  // namespace

Picture::Picture(int width, int height)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      pixels(static_cast<std::size_t>(this->width) * this->height, 0) {}

Picture::~Picture() {
  std::lock_guard lock(kit_lock());
  if (&draw_target() == this) choose_draw_target(nullptr);
}

void resize_picture(Picture* picture, int width, int height) {
  if (picture == nullptr) return;
  std::lock_guard lock(kit_lock());
  picture->width = std::max(width, 0);
  picture->height = std::max(height, 0);
  std::vector<std::uint32_t> black(static_cast<std::size_t>(picture->width) * picture->height, 0);
  picture->pixels.swap(black);
}

void set_draw_target(Picture* target) {
  std::lock_guard lock(kit_lock());
  choose_draw_target(target);
}

void draw_picture(int x, int y, const Picture* picture, std::uint32_t rop) {
  if (picture == nullptr) return;
  draw_picture_part(x, y, picture->width, picture->height, picture, 0, 0, rop);
}

void draw_picture_part(int x, int y, int width, int height, const Picture* picture, int from_x,
                       int from_y, std::uint32_t /*rop*/) {
  if (picture == nullptr) return;
  std::lock_guard lock(kit_lock());
  Picture& target = draw_target();
  const SourcePart part{from_x, from_y, width, height};
  if (picture == &target) {
    // A picture copied onto itself: take its pixels first so rows read are not yet overwritten.
    Picture snapshot(picture->width, picture->height);
    snapshot.pixels = picture->pixels;
    copy_picture(snapshot, part, x, y, target, drawing_on_window());
  } else {
    copy_picture(*picture, part, x, y, target, drawing_on_window());
  }
  if (drawing_on_window()) show_window_content();
}
