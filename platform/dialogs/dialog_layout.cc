/*
 * Turns a dialog template's units into client pixels, giving one rectangle per item in template
 * order, and lets a known bitmap size replace the item's own.
 */
#include "platform/dialogs/dialog_layout.h"

namespace {

// Multiplied before dividing: 7 units across make 7 * 8 / 4 = 14 pixels.
int pixels_across(int units) { return units * DIALOG_BASE_UNIT_X / 4; }
int pixels_down(int units) { return units * DIALOG_BASE_UNIT_Y / 8; }

}  // namespace

DialogLayout lay_out_dialog(const DialogTemplate& dialog,
                            const std::vector<ImageSize>& bitmap_sizes) {
  DialogLayout layout;
  layout.client_width = pixels_across(dialog.width);
  layout.client_height = pixels_down(dialog.height);
  for (std::size_t i = 0; i < dialog.items.size(); ++i) {
    const DialogItemTemplate& item = dialog.items[i];
    PixelRect rect{pixels_across(item.x), pixels_down(item.y), pixels_across(item.width),
                   pixels_down(item.height)};
    // A short size list or a 0×0 entry leaves the template's size; a bitmap changes only width and
    // height, never the corner.
    if (i < bitmap_sizes.size() && bitmap_sizes[i].width > 0 && bitmap_sizes[i].height > 0) {
      rect.width = bitmap_sizes[i].width;
      rect.height = bitmap_sizes[i].height;
    }
    layout.items.push_back(rect);
  }
  return layout;
}
