#include "puzzle/gbk_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PrefixCase {
  std::string text;
  std::size_t max_bytes;
  std::string prefix;
};

TEST(GbkPrefix, KeepsWholeCharactersThatFit) {
  const PrefixCase cases[] = {
      {"", 11, ""},
      {"ABC", 0, ""},
      {"ABC", 11, "ABC"},
      {"\xb3\xf6\xbf\xda", 3, "\xb3\xf6"},
      {"\xb3\xf6\xbf\xda", 4, "\xb3\xf6\xbf\xda"},
      {"A\xb3\xf6", 2, "A"},
      {"AB\xb3", 11, "AB"},  // a lead byte with nothing after it is no character
  };
  for (const PrefixCase& c : cases) {
    EXPECT_EQ(gbk_prefix(c.text, c.max_bytes), c.prefix)
        << "text of " << c.text.size() << " bytes, at most " << c.max_bytes;
  }
}

struct BreakCase {
  std::string text;
  std::size_t at;
};

// Trail bytes run from 0x40 to 0xFE, leaving out 0x7F; lead bytes from 0x81
// to 0xFE.
TEST(GbkBreak, StopsAtTheFirstByteOfNoWholeCharacter) {
  const BreakCase cases[] = {
      {"", 0},          {"A\x7f", 2},      {"\x81\x40\xfe\xfe", 4}, {"\x81\x80", 2},
      {"A\x81\x3f", 1}, {"AB\x81\x7f", 2}, {"\x81\x40\x81\xff", 2}, {"\x80\x40", 0},
      {"\xff\x40", 0},  {"A\xb3", 1},
  };
  for (const BreakCase& c : cases) {
    EXPECT_EQ(gbk_break(c.text), c.at) << "text of " << c.text.size() << " bytes";
  }
}

}  // namespace
