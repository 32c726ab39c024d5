/*
 * Converts text between GBK and UTF-8 with iconv, both directions sharing one loop that drops what
 * it cannot convert and carries on.
 */
#include "platform/gbk-iconv.h"

#include <iconv.h>

#include <cerrno>

namespace {

std::string convert_text(const char* to, const char* from, std::string_view text) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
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
    // The buffer filled up; in and in_left have already advanced, so the next pass resumes there.
    if (errno == E2BIG) continue;
    if (errno == EILSEQ) {
      // Skips one byte, not a whole character, so the byte after it is tried as a new start.
      ++in;
      --in_left;
      continue;
    }
    break;  // EINVAL: the text ends inside a character
  }
  iconv_close(converter);
  return result;
}

}  // namespace

std::string gbk_to_utf8(std::string_view gbk) { return convert_text("UTF-8", "GBK", gbk); }

std::string utf8_to_gbk(std::string_view utf8) { return convert_text("GBK", "UTF-8", utf8); }
