// Feeds any bytes to the dialog template reader. Whatever it accepts must
// agree with the raw header fields, hold texts it could have read, and come
// back the same when written out by the template compiler and read again;
// the written bytes are the input's own but for the padding.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/dialogs/dialog_template.h"
#include "tests/support/file_bytes.h"
#include "tools/dialog_template/dialog_encode.h"

namespace {

void check(bool holds) {
  if (!holds) __builtin_trap();
}

int coordinate_at(const std::uint8_t* data, std::size_t at) {
  return static_cast<std::int16_t>(little_endian(data, at, 2));
}

bool holds_nul(const std::u16string& text) { return text.find(u'\0') != std::u16string::npos; }

// Either a number or a text, and a text has no NUL inside.
bool well_formed(const NameOrNumber& name) {
  return !holds_nul(name.text) && !(name.number && !name.text.empty());
}

void check_header(const DialogTemplate& dialog, const std::uint8_t* data, std::size_t size) {
  // A template is at least its 18-byte header, menu, class and caption.
  check(size >= 24 && size % 2 == 0);
  check(dialog.style == little_endian(data, 0, 4));
  check(!((dialog.style & 0xFFFF) == 1 && dialog.style >> 16 == 0xFFFF));
  check(dialog.extended_style == little_endian(data, 4, 4));
  check(dialog.items.size() == little_endian(data, 8, 2));
  check(dialog.x == coordinate_at(data, 10));
  check(dialog.y == coordinate_at(data, 12));
  check(dialog.width == coordinate_at(data, 14));
  check(dialog.height == coordinate_at(data, 16));
  check(well_formed(dialog.menu) && well_formed(dialog.window_class));
  check(!holds_nul(dialog.caption) && !holds_nul(dialog.font_face));
  if (!(dialog.style & DS_SETFONT)) check(dialog.font_point_size == 0 && dialog.font_face.empty());
}

void check_items(const DialogTemplate& dialog, std::size_t size) {
  std::size_t least_size = 24;
  for (const DialogItemTemplate& item : dialog.items) {
    check(well_formed(item.window_class) && well_formed(item.text));
    check(item.creation_data.size() <= 0xFFFF);
    // Each control takes 18 bytes of fields, a class, a text and a count.
    least_size += 24 + item.creation_data.size();
  }
  check(least_size <= size);
}

// The compiler writes zeros where the input may hold anything: in the
// padding before each control.
void check_written_again(const DialogTemplate& dialog, const std::uint8_t* data, std::size_t size) {
  const std::vector<unsigned char> written = encode_dialog_template(dialog);
  check(written.size() <= size);
  for (std::size_t at = 0; at < written.size(); ++at)
    check(written[at] == data[at] || written[at] == 0);
  const std::optional<DialogTemplate> read_again =
      parse_dialog_template(written.data(), written.size());
  check(read_again.has_value() && *read_again == dialog);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<DialogTemplate> dialog = parse_dialog_template(data, size);
  if (!dialog) return 0;
  check(parse_dialog_template(data, size) == dialog);
  check_header(*dialog, data, size);
  check_items(*dialog, size);
  check_written_again(*dialog, data, size);
  return 0;
}
