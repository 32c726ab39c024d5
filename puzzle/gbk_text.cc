/*
 * Walks GBK text one character at a time: gbk_prefix cuts it to a byte limit judging by lead bytes
 * alone, while gbk_break checks trail bytes too.
 */
#include "puzzle/gbk_text.h"

namespace {

bool is_gbk_lead_byte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool is_gbk_trail_byte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

}  // namespace

std::string_view gbk_prefix(std::string_view text, std::size_t max_bytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    std::size_t width = is_gbk_lead_byte(static_cast<unsigned char>(text[end])) ? 2 : 1;
    // With max_bytes 11 and end at 10, a two-byte character would reach 12, so the prefix stays at
    // 10 bytes.
    if (end + width > max_bytes || end + width > text.size()) break;
    end += width;
  }
  return text.substr(0, end);
}

std::size_t gbk_break(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
    } else if (is_gbk_lead_byte(c) && i + 1 < text.size() &&
               is_gbk_trail_byte(static_cast<unsigned char>(text[i + 1]))) {
      i += 2;
    } else {
      return i;
    }
  }
  return i;
}
