/*
 * Serializes a DialogTemplate in one forward pass: the header fields first, then each control in
 * order. Everything goes through a TemplateWriter, which only appends, so the order of the calls
 * is the layout of the output. Padding is worked out from the number of bytes written so far, so
 * the writer has to start empty at the template's first byte.
 */
#include "tools/dialog_template/dialog_encode.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

// Stands where a text's first character would, and tells a reader that a number follows instead of
// a zero-terminated text.
constexpr std::uint16_t NUMBER_MARK = 0xFFFF;

class TemplateWriter {
 public:
  // Low byte first whatever the host's byte order: 0x1234 becomes 34 12.
  void word(std::uint16_t value) {
    bytes_.push_back(value & 0xFF);
    bytes_.push_back(value >> 8);
  }

  void dword(std::uint32_t value) {
    word(value & 0xFFFF);
    word(value >> 16);
  }

  // A negative value keeps its two's complement bits, so -1 is written as 0xFFFF.
  void coordinate(int value) { word(static_cast<std::uint16_t>(value)); }

  void text(const std::u16string& text) {
    for (char16_t unit : text) word(unit);
    word(0);
  }

  void name_or_number(const NameOrNumber& name) {
    if (name.number) {
      word(NUMBER_MARK);
      word(*name.number);
    } else {
      text(name.text);  // an empty text is the single 0x0000 of "none"
    }
  }

  void bytes(const std::vector<unsigned char>& data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
  }

  // Pads with zero bytes: at 18 bytes a boundary of 4 adds two, at 20 none.
  void align_to(std::size_t boundary) {
    while (bytes_.size() % boundary != 0) bytes_.push_back(0);
  }

  // Moves the buffer out, so this is the last call on a writer.
  std::vector<unsigned char> take() { return std::move(bytes_); }

 private:
  std::vector<unsigned char> bytes_;
};

void write_item(TemplateWriter& writer, const DialogItemTemplate& item) {
  // Items start on a DWORD boundary, counted from the template's start.
  writer.align_to(4);
  writer.dword(item.style);
  writer.dword(item.extended_style);
  writer.coordinate(item.x);
  writer.coordinate(item.y);
  writer.coordinate(item.width);
  writer.coordinate(item.height);
  writer.word(item.id);
  writer.name_or_number(item.window_class);
  writer.name_or_number(item.text);
  writer.word(static_cast<std::uint16_t>(item.creation_data.size()));
  writer.bytes(item.creation_data);
}

}  // namespace

std::vector<unsigned char> encode_dialog_template(const DialogTemplate& dialog) {
  TemplateWriter writer;
  writer.dword(dialog.style);
  writer.dword(dialog.extended_style);
  writer.word(static_cast<std::uint16_t>(dialog.items.size()));
  writer.coordinate(dialog.x);
  writer.coordinate(dialog.y);
  writer.coordinate(dialog.width);
  writer.coordinate(dialog.height);
  writer.name_or_number(dialog.menu);
  writer.name_or_number(dialog.window_class);
  writer.text(dialog.caption);
  // The style bit is what announces these two fields, so they are written only when it is set.
  if (dialog.style & DS_SETFONT) {
    writer.word(dialog.font_point_size);
    writer.text(dialog.font_face);
  }
  for (const DialogItemTemplate& item : dialog.items) write_item(writer, item);
  // A template is made of WORDs, though the last creation data may be odd.
  writer.align_to(2);
  return writer.take();
}
