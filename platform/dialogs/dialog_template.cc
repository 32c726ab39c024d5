#include "platform/dialogs/dialog_template.h"

namespace {

// The extended form opens with these two WORDs where the classic one has its style.
constexpr std::uint16_t EXTENDED_VERSION = 1;
constexpr std::uint16_t EXTENDED_SIGNATURE = 0xFFFF;
constexpr std::uint16_t NUMBER_MARK = 0xFFFF;

// Reads the template's little-endian fields in order. A read that would pass
// the end marks the reader failed and yields zeros, so a caller checks once
// per part instead of after every field.
class TemplateReader {
 public:
  TemplateReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

  bool failed() const { return failed_; }

  std::uint16_t word() {
    if (!has(2)) return 0;
    const std::uint16_t value = data_[at_] | data_[at_ + 1] << 8;
    at_ += 2;
    return value;
  }

  std::uint32_t dword() {
    const std::uint32_t low = word();
    return low | static_cast<std::uint32_t>(word()) << 16;
  }

  int coordinate() { return static_cast<std::int16_t>(word()); }

  // WORDs up to a NUL, which the string must have before the end.
  std::u16string text(std::uint16_t first) {
    std::u16string result;
    for (std::uint16_t unit = first; unit != 0 && !failed_; unit = word()) result.push_back(unit);
    return result;
  }

  // 0x0000 for none, 0xFFFF and a number, or a string.
  NameOrNumber name_or_number() {
    const std::uint16_t first = word();
    if (first == 0) return {};
    if (first == NUMBER_MARK) return {.text = {}, .number = word()};
    return {.text = text(first), .number = std::nullopt};
  }

  std::vector<unsigned char> bytes(std::size_t count) {
    if (!has(count)) return {};
    std::vector<unsigned char> result(data_ + at_, data_ + at_ + count);
    at_ += count;
    return result;
  }

  // Items start on a DWORD boundary, counted from the template's start.
  void align_to_dword() {
    const std::size_t padding = (4 - at_ % 4) % 4;
    if (has(padding)) at_ += padding;
  }

 private:
  bool has(std::size_t count) {
    if (count > size_ - at_) failed_ = true;
    return !failed_;
  }

  const unsigned char* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

DialogItemTemplate read_item(TemplateReader& reader) {
  DialogItemTemplate item;
  reader.align_to_dword();
  item.style = reader.dword();
  item.extended_style = reader.dword();
  item.x = reader.coordinate();
  item.y = reader.coordinate();
  item.width = reader.coordinate();
  item.height = reader.coordinate();
  item.id = reader.word();
  item.window_class = reader.name_or_number();
  item.text = reader.name_or_number();
  item.creation_data = reader.bytes(reader.word());
  return item;
}

}  // namespace

std::optional<DialogTemplate> parse_dialog_template(const unsigned char* data, std::size_t size) {
  // A template is made of WORDs.
  if (size % 2 != 0) return std::nullopt;
  TemplateReader reader(data, size);
  DialogTemplate dialog;
  dialog.style = reader.dword();
  if ((dialog.style & 0xFFFF) == EXTENDED_VERSION && dialog.style >> 16 == EXTENDED_SIGNATURE) {
    return std::nullopt;
  }
  dialog.extended_style = reader.dword();
  const std::uint16_t item_count = reader.word();
  dialog.x = reader.coordinate();
  dialog.y = reader.coordinate();
  dialog.width = reader.coordinate();
  dialog.height = reader.coordinate();
  dialog.menu = reader.name_or_number();
  dialog.window_class = reader.name_or_number();
  dialog.caption = reader.text(reader.word());
  if (dialog.style & DS_SETFONT) {
    dialog.font_point_size = reader.word();
    dialog.font_face = reader.text(reader.word());
  }
  for (int i = 0; i < item_count && !reader.failed(); ++i) {
    dialog.items.push_back(read_item(reader));
  }
  if (reader.failed()) return std::nullopt;
  return dialog;
}
