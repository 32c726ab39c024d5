// GBK through the browser's TextDecoder; the other way through a table made
// once from the same decoder, since TextEncoder writes only UTF-8.
#include "platform/kit/back_end.h"

#include <emscripten.h>

namespace {

// Writes the UTF-8 text of the GBK bytes to out (room for 2 × size + 1
// bytes), skipping what does not decode; returns its length.
// clang-format off
EM_JS(int, decode_gbk, (const char* gbk, int size, char* out), {
  const decoder = Module.vennorkGbkDecoder || (Module.vennorkGbkDecoder = new TextDecoder('gbk'));
  const text = decoder.decode(HEAPU8.subarray(gbk, gbk + size)).replaceAll('\ufffd', "");
  return stringToUTF8(text, out, 2 * size + 1);
});
// clang-format on

// Writes the GBK bytes of the UTF-8 text to out (room for size bytes),
// skipping characters GBK lacks; returns their count.
// clang-format off
EM_JS(int, encode_gbk, (const char* utf8, int size, char* out), {
  if (!Module.vennorkGbkCodes) {
    const codes = new Map();
    const decoder = new TextDecoder('gbk');
    codes.set(decoder.decode(new Uint8Array([0x80])), [0x80]);
    for (let lead = 0x81; lead <= 0xfe; ++lead) {
      for (let trail = 0x40; trail <= 0xfe; ++trail) {
        if (trail === 0x7f) continue;
        const character = decoder.decode(new Uint8Array([lead, trail]));
        if (character.length === 1 && character !== '\ufffd' && !codes.has(character)) {
          codes.set(character, [lead, trail]);
        }
      }
    }
    Module.vennorkGbkCodes = codes;
  }
  let length = 0;
  for (const character of UTF8ToString(utf8, size)) {
    const code = character.codePointAt(0);
    const bytes = code < 0x80 ? [code] : Module.vennorkGbkCodes.get(character);
    if (!bytes || length + bytes.length > size) continue;
    for (const byte of bytes) HEAPU8[out + length++] = byte;
  }
  return length;
});
// clang-format on

}  // namespace

std::string gbk_to_utf8(std::string_view gbk) {
  std::string utf8(2 * gbk.size() + 1, '\0');
  utf8.resize(decode_gbk(gbk.data(), static_cast<int>(gbk.size()), utf8.data()));
  return utf8;
}

std::string utf8_to_gbk(std::string_view utf8) {
  std::string gbk(utf8.size(), '\0');
  gbk.resize(encode_gbk(utf8.data(), static_cast<int>(utf8.size()), gbk.data()));
  return gbk;
}
