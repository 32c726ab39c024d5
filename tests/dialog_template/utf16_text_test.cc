/*
 * Runs utf16_from_utf8 over two tables of byte strings, one that must convert and one that must be
 * refused. The function returns an optional, so refusal shows as an empty result and is distinct
 * from the empty string, which converts to an empty text. Each table feeds its own parameterised
 * test, and the PrintTo overloads supply the case names that end the test names. The cases sit on
 * the borders between sequence lengths, where a decoder's range checks matter.
 */
#include "tools/dialog_template/utf16_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

// The string_view is built from a literal and stops at its first NUL, so an input in this table
// cannot contain a zero byte.
struct WellFormedCase {
  const char* name;
  std::string_view utf8;
  std::u16string utf16;
};

void PrintTo(const WellFormedCase& c, std::ostream* out) { *out << c.name; }

class WellFormedUtf8 : public testing::TestWithParam<WellFormedCase> {};

TEST_P(WellFormedUtf8, BecomesItsUtf16) {
  const std::optional<std::u16string> text = utf16_from_utf8(GetParam().utf8);
  // The result must be known to hold a value before the next line dereferences it.
  ASSERT_TRUE(text);
  EXPECT_TRUE(*text == GetParam().utf16);
}

// A worked pair: U+1D11E less 0x10000 is 0xD11E. Its upper ten bits, 0x34, make 0xD834, and its
// lower ten, 0x11E, make 0xDD1E.
INSTANTIATE_TEST_SUITE_P(
    Utf16Text, WellFormedUtf8,
    testing::Values(WellFormedCase{"empty", "", u""},
                    WellFormedCase{"ascii_and_line_feed", "Vennork\n", u"Vennork\n"},
                    WellFormedCase{"two_bytes", "\xC3\xA9\xDF\xBF", {0x00E9, 0x07FF}},
                    // 游 U+6E38, and the first and last three-byte code points
                    WellFormedCase{"three_bytes",
                                   "\xE6\xB8\xB8\xE0\xA0\x80\xEF\xBF\xBF",
                                   {0x6E38, 0x0800, 0xFFFF}},
                    // U+1D11E and U+10FFFF as surrogate pairs
                    WellFormedCase{"four_bytes",
                                   "\xF0\x9D\x84\x9E\xF4\x8F\xBF\xBF",
                                   {0xD834, 0xDD1E, 0xDBFF, 0xDFFF}},
                    WellFormedCase{"chinese_text", "关闭帮助，继续游戏", u"关闭帮助，继续游戏"}),
    testing::PrintToStringParamName());

struct MalformedCase {
  const char* name;
  std::string_view utf8;
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class MalformedUtf8 : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedUtf8, IsRefused) { EXPECT_FALSE(utf16_from_utf8(GetParam().utf8)); }

// The overlong cases spell a code point in more bytes than it needs: C0 AF would give 0x2F, E0 9F
// BF would give 0x7FF, and F0 8F BF BF would give 0xFFFF. ED A0 80 would give the surrogate
// 0xD800, and F4 90 80 80 would give 0x110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(Utf16Text, MalformedUtf8,
                         testing::Values(MalformedCase{"stray_continuation", "a\x80"},
                                         MalformedCase{"sequence_cut_short_at_the_end", "\xE6\xB8"},
                                         MalformedCase{"sequence_cut_short_by_ascii", "\xE6\xB8x"},
                                         MalformedCase{"overlong_slash", "\xC0\xAF"},
                                         MalformedCase{"overlong_three_bytes", "\xE0\x9F\xBF"},
                                         MalformedCase{"overlong_four_bytes", "\xF0\x8F\xBF\xBF"},
                                         MalformedCase{"encoded_surrogate", "\xED\xA0\x80"},
                                         MalformedCase{"past_the_last_code_point",
                                                       "\xF4\x90\x80\x80"},
                                         MalformedCase{"five_byte_lead", "\xF8\x88\x80\x80\x80"},
                                         MalformedCase{"byte_ff", "\xFF"}),
                         testing::PrintToStringParamName());

}  // namespace
