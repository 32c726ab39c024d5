#include "tools/dialog_template/utf16_text.h"

#include <cstddef>

namespace {

constexpr char32_t LAST_CODE_POINT = 0x10FFFF;
constexpr char32_t FIRST_SURROGATE = 0xD800;
constexpr char32_t LAST_SURROGATE = 0xDFFF;

// The length of the sequence a lead byte opens and the bits it carries,
// or length 0 for a byte that cannot open one.
struct Lead {
  int length;
  char32_t bits;
};

Lead read_lead(unsigned char byte) {
  if (byte < 0x80) return {1, byte};
  if ((byte & 0xE0) == 0xC0) return {2, static_cast<char32_t>(byte & 0x1F)};
  if ((byte & 0xF0) == 0xE0) return {3, static_cast<char32_t>(byte & 0x0F)};
  if ((byte & 0xF8) == 0xF0) return {4, static_cast<char32_t>(byte & 0x07)};
  return {0, 0};
}

// The smallest code point each length may carry; anything less is overlong.
constexpr char32_t SMALLEST_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

std::optional<std::u16string> utf16_from_utf8(std::string_view text) {
  std::u16string result;
  std::size_t at = 0;
  while (at < text.size()) {
    const Lead lead = read_lead(static_cast<unsigned char>(text[at]));
    if (lead.length == 0 || text.size() - at < static_cast<std::size_t>(lead.length)) {
      return std::nullopt;
    }
    char32_t code_point = lead.bits;
    for (int i = 1; i < lead.length; ++i) {
      const auto byte = static_cast<unsigned char>(text[at + i]);
      if ((byte & 0xC0) != 0x80) return std::nullopt;
      code_point = code_point << 6 | (byte & 0x3F);
    }
    if (code_point < SMALLEST_FOR_LENGTH[lead.length] || code_point > LAST_CODE_POINT ||
        (code_point >= FIRST_SURROGATE && code_point <= LAST_SURROGATE)) {
      return std::nullopt;
    }
    if (code_point < 0x10000) {
      result.push_back(static_cast<char16_t>(code_point));
    } else {
      const char32_t offset = code_point - 0x10000;
      result.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      result.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
    at += lead.length;
  }
  return result;
}
