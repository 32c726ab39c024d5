#include "platform/kit/back_end.h"
#include "tests/support/test_names.h"

#include <gtest/gtest.h>

namespace {

struct Conversion {
  const char* name;
  std::string gbk;
  std::string utf8;
};

void PrintTo(const Conversion& c, std::ostream* out) { *out << c.name; }

class GbkUtf8 : public testing::TestWithParam<Conversion> {};

TEST_P(GbkUtf8, ConvertsBothWays) {
  const Conversion& c = GetParam();
  EXPECT_EQ(gbk_to_utf8(c.gbk), c.utf8);
  EXPECT_EQ(utf8_to_gbk(c.utf8), c.gbk);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GbkUtf8,
    testing::Values(Conversion{"Exit", "\xb3\xf6\xbf\xda" /* 出口 */, "\xe5\x87\xba\xe5\x8f\xa3"},
                    Conversion{"Ascii", "Vennork", "Vennork"}, Conversion{"Empty", "", ""},
                    // Vennork——Tasmir编写: the full-width dashes are A1 AA, U+2014.
                    Conversion{"WindowTitle", "Vennork\xa1\xaa\xa1\xaaTasmir\xb1\xe0\xd0\xb4",
                               "Vennork\xe2\x80\x94\xe2\x80\x94Tasmir\xe7\xbc\x96\xe5\x86\x99"}),
    NamedByParam{});

// Longer than the converter's working buffer.
TEST(GbkToUtf8, LongTextConvertsWhole) {
  std::string gbk;
  std::string utf8;
  for (int i = 0; i < 500; ++i) {
    gbk += "\xb3\xf6";  // 出
    utf8 += "\xe5\x87\xba";
  }
  EXPECT_EQ(gbk_to_utf8(gbk), utf8);
}

TEST(GbkToUtf8, InvalidBytesAreSkippedAndTheRestKept) {
  EXPECT_EQ(gbk_to_utf8("A\xff"
                        "B"),
            "AB");
  // A text cut inside a double-byte character keeps what came before it.
  EXPECT_EQ(gbk_to_utf8("AB\xb3"), "AB");
}

}  // namespace
