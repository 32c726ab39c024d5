// Platform layer only: where a dialog's window and controls lie in pixels, from its template's
// dialog units, as the dialog manager lays them out.
#pragma once

#include <vector>

#include "platform/dialogs/dialog_template.h"

// The base units of the dialog's font: a dialog unit is a quarter of the
// average character width across and an eighth of its height down. Fixed at
// those of 10-point System, the font assets/help_dialog.dlg names, as Windows
// measures it; the template's font is not read here, so another font there
// changes only the Windows build's layout.
constexpr int DIALOG_BASE_UNIT_X = 8;
constexpr int DIALOG_BASE_UNIT_Y = 16;

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

constexpr bool contains(const PixelRect& rect, int x, int y) {
  return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

struct ImageSize {
  int width = 0;
  int height = 0;
};

struct DialogLayout {
  int client_width = 0;
  int client_height = 0;
  std::vector<PixelRect> items;  // in template order, in client pixels
};

// bitmap_sizes gives, for each item in template order, the size of the bitmap
// it shows (a bitmap static takes its bitmap's size), or 0×0 when it shows none.
DialogLayout lay_out_dialog(const DialogTemplate& dialog,
                            const std::vector<ImageSize>& bitmap_sizes);
