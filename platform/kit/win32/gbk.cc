// GBK to and from UTF-8 and UTF-16 through Windows' code page 936, whatever
// the system's own code page.
#include "platform/kit/win32/gbk.h"

#include "platform/kit/back_end.h"

#include <algorithm>

#include <windows.h>

namespace {

constexpr UINT GBK = 936;

// The text in UTF-16, or nothing when a byte sequence is not valid in the code page.
bool to_utf16(UINT code_page, std::string_view text, std::wstring& out) {
  out.clear();
  if (text.empty()) return true;
  const int length = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return false;
  out.resize(length);
  MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                      out.data(), length);
  return true;
}

// The length of the character at the start of GBK text: one byte, or two
// after a lead byte.
std::size_t gbk_character_length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  return lead >= 0x81 && lead <= 0xFE && text.size() > 1 ? 2 : 1;
}

std::size_t utf8_character_length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return std::min(length, text.size());
}

// Converts character by character once the whole text has failed, skipping
// each sequence the code page does not take.
std::wstring utf16_skipping_invalid(UINT code_page, std::string_view text,
                                    std::size_t (*character_length)(std::string_view)) {
  std::wstring whole;
  if (to_utf16(code_page, text, whole)) return whole;
  std::wstring character;
  while (!text.empty()) {
    const std::size_t length = character_length(text);
    if (to_utf16(code_page, text.substr(0, length), character)) {
      whole += character;
      text.remove_prefix(length);
    } else {
      text.remove_prefix(1);
    }
  }
  return whole;
}

// UTF-16 in GBK; a character GBK lacks is left out.
std::string gbk_from_utf16(const std::wstring& text) {
  std::string out;
  for (const wchar_t c : text) {
    char bytes[2];
    BOOL lacking = FALSE;
    const int length = WideCharToMultiByte(GBK, 0, &c, 1, bytes, sizeof bytes, nullptr, &lacking);
    if (length > 0 && !lacking) out.append(bytes, length);
  }
  return out;
}

}  // namespace

std::wstring gbk_to_utf16(std::string_view gbk) {
  return utf16_skipping_invalid(GBK, gbk, gbk_character_length);
}

std::string gbk_to_utf8(std::string_view gbk) {
  const std::wstring wide = gbk_to_utf16(gbk);
  std::string out;
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  out.resize(std::max(length, 0));
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), length,
                      nullptr, nullptr);
  return out;
}

std::string utf8_to_gbk(std::string_view utf8) {
  return gbk_from_utf16(utf16_skipping_invalid(CP_UTF8, utf8, utf8_character_length));
}
