#include "platform/kit/picture.h"

#include <algorithm>
#include <cstring>

#include "platform/kit/back_end.h"
#include "platform/kit/internal/draw_target.h"
#include "platform/kit/internal/kit_lock.h"

namespace {

// Copies source onto target with source's top-left corner at (x, y), clipped
// to the target. On the window only the rows that differ are copied, and
// noted as changed: the puzzle screen copies its whole frame for every move,
// of which a moved piece changes a few rows.
void copy_picture(const Picture& source, int x, int y, Picture& target, bool on_window) {
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  const int right = std::min<long>(static_cast<long>(x) + source.width, target.width);
  const int bottom = std::min<long>(static_cast<long>(y) + source.height, target.height);
  if (left >= right || top >= bottom) return;
  const std::size_t row_bytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
  int first_changed = bottom;
  int last_changed = top - 1;
  for (int row = top; row < bottom; ++row) {
    const std::uint32_t* from =
        &source.pixels[static_cast<std::size_t>(row - y) * source.width + (left - x)];
    std::uint32_t* to = &target.pixels[static_cast<std::size_t>(row) * target.width + left];
    if (!on_window) {
      std::memcpy(to, from, row_bytes);
    } else if (std::memcmp(to, from, row_bytes) != 0) {
      std::memcpy(to, from, row_bytes);
      first_changed = std::min(first_changed, row);
      last_changed = row;
    }
  }
  if (on_window) note_window_change({left, first_changed, right, last_changed + 1});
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

void set_draw_target(Picture* target) {
  std::lock_guard lock(kit_lock());
  choose_draw_target(target);
}

void draw_picture(int x, int y, const Picture* picture, std::uint32_t /*rop*/) {
  if (picture == nullptr) return;
  std::lock_guard lock(kit_lock());
  Picture& target = draw_target();
  if (picture == &target) {
    // A picture copied onto itself: take its pixels first so rows read are not yet overwritten.
    Picture snapshot(picture->width, picture->height);
    snapshot.pixels = picture->pixels;
    copy_picture(snapshot, x, y, target, drawing_on_window());
  } else {
    copy_picture(*picture, x, y, target, drawing_on_window());
  }
  if (drawing_on_window()) show_window_content();
}
