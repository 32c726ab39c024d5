// GBK to UTF-16 for the Windows calls, through code page 936.
#include <gtest/gtest.h>

#include <string>

#include "platform/kit/win32/gbk.h"
#include "tests/support/test_names.h"

namespace {

struct Conversion {
  const char* name;
  std::string gbk;
  std::wstring utf16;
};

void PrintTo(const Conversion& c, std::ostream* out) { *out << c.name; }

class GbkUtf16 : public testing::TestWithParam<Conversion> {};

TEST_P(GbkUtf16, ConvertsWithCodePage936) {
  EXPECT_EQ(gbk_to_utf16(GetParam().gbk), GetParam().utf16);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GbkUtf16,
    testing::Values(Conversion{"Exit", "\xb3\xf6\xbf\xda", L"\u51fa\u53e3"},
                    Conversion{"Ascii", "Vennork", L"Vennork"}, Conversion{"Empty", "", L""},
                    Conversion{"WindowTitle", "Vennork\xa1\xaa\xa1\xaaTasmir\xb1\xe0\xd0\xb4",
                               L"Vennork\u2014\u2014Tasmir\u7f16\u5199"},
                    // A lead byte with nothing after it, and 0xFF, which GBK never uses.
                    Conversion{"InvalidBytesSkipped",
                               "A\xff"
                               "B\xb3",
                               L"AB"}),
    NamedByParam{});

}  // namespace
