/*
 * Turns a parsed dialog template into a plan ready to draw. Each item becomes a control with its
 * text in UTF-8 and its bitmap decoded; the layout then needs the bitmaps' sizes, so places are
 * filled in last. One item that cannot be made refuses the whole dialog.
 */
#include "platform/dialogs/dialog_controls.h"

#include <string>

#include "platform/dialogs/dialog_bitmap.h"
#include "platform/kit/internal/resources.h"

namespace {

std::shared_ptr<Picture> bitmap_resource(std::uint16_t number) {
  // Resources with a number for a name are looked up as "#" and its decimal digits: 7 is "#7".
  const std::string name = "#" + std::to_string(number);
  const Resource* resource = find_resource("BITMAP", name.c_str());
  if (!resource) return nullptr;
  auto picture = std::make_shared<Picture>();
  if (!decode_dib(picture.get(), resource->data, resource->size)) return nullptr;
  return picture;
}

std::optional<DialogControl> control_for(const DialogItemTemplate& item) {
  DialogControl control;
  control.id = static_cast<std::int16_t>(item.id);
  control.tab_stop = (item.style & WS_TABSTOP) != 0;
  control.text = utf16_to_utf8(item.text.text);
  // Empty when the class is given by name; it then equals neither atom and the item is refused at
  // the end.
  const std::optional<std::uint16_t> atom = item.window_class.number;
  if (atom == STATIC_CLASS_ATOM) {
    // The masked bits hold one value, not separate flags, so they are compared whole.
    const std::uint32_t type = item.style & SS_TYPE_MASK;
    if (type == SS_BITMAP) {
      if (!item.text.number) return std::nullopt;
      control.kind = ControlKind::STATIC_BITMAP;
      control.bitmap = bitmap_resource(*item.text.number);
      if (!control.bitmap) return std::nullopt;
      control.text.clear();
    } else if (type == 0 || type == SS_CENTER) {
      control.kind = ControlKind::STATIC_TEXT;
      control.centred = type == SS_CENTER;
    } else {
      return std::nullopt;
    }
    return control;
  }
  if (atom == BUTTON_CLASS_ATOM) {
    const std::uint32_t type = item.style & BS_TYPE_MASK;
    // Both kinds become the same PUSH_BUTTON; which one was the default is not kept.
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) return std::nullopt;
    control.kind = ControlKind::PUSH_BUTTON;
    return control;
  }
  return std::nullopt;
}

}  // namespace

std::optional<DialogWindowPlan> plan_dialog(const DialogTemplate& dialog) {
  DialogWindowPlan plan;
  plan.caption = utf16_to_utf8(dialog.caption);
  std::vector<ImageSize> bitmap_sizes;
  for (const DialogItemTemplate& item : dialog.items) {
    std::optional<DialogControl> control = control_for(item);
    if (!control) return std::nullopt;
    // Every item adds a size, an empty one without a bitmap, so that sizes, controls and
    // layout.items share one index.
    bitmap_sizes.push_back(
        control->bitmap ? ImageSize{control->bitmap->width, control->bitmap->height} : ImageSize{});
    plan.controls.push_back(std::move(*control));
  }
  const DialogLayout layout = lay_out_dialog(dialog, bitmap_sizes);
  plan.client_width = layout.client_width;
  plan.client_height = layout.client_height;
  for (std::size_t i = 0; i < plan.controls.size(); ++i) plan.controls[i].place = layout.items[i];
  return plan;
}

// Joins surrogate pairs into one code point, turns a lone half into U+FFFD, and writes one to four
// bytes for each.
std::string utf16_to_utf8(const std::u16string& text) {
  std::string utf8;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600; the second half is then skipped.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;  // half a pair
    }
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | c >> 6);
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // U+5B8B becomes E5 AE 8B: its top 4 bits, then 6 and 6.
      utf8 += static_cast<char>(0xE0 | c >> 12);
      utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | c >> 18);
      utf8 += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}
