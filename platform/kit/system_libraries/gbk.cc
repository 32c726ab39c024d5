#include "platform/kit/back_end.h"

#include <iconv.h>

#include <cerrno>

namespace {

const iconv_t NO_CONVERTER = reinterpret_cast<iconv_t>(-1);

// Opening a converter costs more than converting a short text, and the game
// converts its texts on every frame: each thread keeps its two converters.
struct Converter {
  Converter(const char* to, const char* from) : descriptor(iconv_open(to, from)) {}
  ~Converter() {
    if (descriptor != NO_CONVERTER) iconv_close(descriptor);
  }
  iconv_t descriptor;
};

std::string convert_text(iconv_t converter, std::string_view text) {
  if (converter == NO_CONVERTER) return {};
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::string result;
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char buffer[256];
  while (in_left > 0) {
    char* out = buffer;
    std::size_t out_left = sizeof buffer;
    const std::size_t converted = iconv(converter, &in, &in_left, &out, &out_left);
    result.append(buffer, out - buffer);
    if (converted != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    if (errno == EILSEQ) {
      ++in;
      --in_left;
      continue;
    }
    break;  // EINVAL: the text ends inside a character
  }
  return result;
}

}  // namespace

std::string gbk_to_utf8(std::string_view gbk) {
  thread_local Converter converter("UTF-8", "GBK");
  return convert_text(converter.descriptor, gbk);
}

std::string utf8_to_gbk(std::string_view utf8) {
  thread_local Converter converter("GBK", "UTF-8");
  return convert_text(converter.descriptor, utf8);
}
