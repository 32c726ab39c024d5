/*
 * Checks the one-line fault found in a level's text. Every case pairs a file's raw bytes with the
 * line expected; the single parameterised test writes the bytes out, reads them back with
 * read_level_file and hands the result to find_level_fault, so the reading is exercised too. Four
 * tables feed that test: well-formed levels, then faults in the cells, in the pieces and in the
 * title.
 */
#include "tools/levelcheck/level_faults.h"

#include <gtest/gtest.h>

#include <string>

#include "puzzle/level_file.h"
#include "tests/levelcheck/fixture_files.h"
#include "tests/support/test_names.h"

namespace {

// 横刀立马 in GBK.
constexpr std::string_view TITLE = "\xba\xe1\xb5\xb6\xc1\xa2\xc2\xed";

// Two arguments also let a case end a hex escape: written in one literal, \x1a followed by CC
// would be read as a single longer escape.
std::string level(std::string_view cells, std::string_view rest) {
  return std::string(cells) + std::string(rest);
}

struct FaultCase {
  const char* name;
  std::string bytes;
  std::string fault;  // empty for a well-formed level
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class LevelFault : public testing::TestWithParam<FaultCase> {};

TEST_P(LevelFault, FirstFaultInOneLine) {
  std::optional<LevelText> text = read_level_file(write_level_fixture(GetParam().bytes));
  // Without any text there is nothing to look for faults in, and *text below needs a value.
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(find_level_fault(*text), GetParam().fault);
}

// The eleven-byte title is the longest allowed: 8 bytes of TITLE, 2 more and the digit 9. That
// digit has a literal of its own, or \xfe would swallow it as another hex digit.
const FaultCase WELL_FORMED[] = {
    {"LineBreakThenTitle", level("ZCCzZCCzMGGHMBBHBEEB", "\n" + std::string(TITLE) + "\n"), ""},
    {"CrLfLineEnds", level("ZCCzZCCzMGGHMBBHBEEB", "\r\n" + std::string(TITLE) + "\r\n"), ""},
    {"TitleRightAfterTheLetters", level("ZCCzZCCzMGGHMBBHBEEB", TITLE), ""},
    // The game loads the 20 letters and the title "Easy".
    {"TitleStartingWithACellLetterRightAfterTheLetters", "ZCCzZCCzMGGHMBBHBEEBEasy", ""},
    {"ElevenByteTitle",
     level("ZCCzZCCzMGGHMBBHBEEB", "\n" + std::string(TITLE) + "\xb6\xfe" /* 二 */ "9\n"), ""},
    {"NoFreeCellsAndSixSoldiers", level("ZCCzZCCzMGGHMBBHBBBB", "\nx"), ""},
};
INSTANTIATE_TEST_SUITE_P(WellFormed, LevelFault, testing::ValuesIn(WELL_FORMED), NamedByParam{});

// Cells are counted from 1, four to a row, so cell 7 is row 2, column 3 and cell 20 is row 5,
// column 4. The byte 0x1A ends the data like the end of the file, which leaves 5 letters in that
// case.
const FaultCase CELL_FAULTS[] = {
    {"EmptyFile", "", "the file is empty"},
    {"TwelveLettersThenEnd", "ZCCzZCCzMGGH",
     "only 12 cell letters, then the file ends (20 needed)"},
    {"EndOfDataByteAmongLetters", level("ZCCzZ\x1a", "CCzMGGHMBBHBEEB\nx"),
     "only 5 cell letters, then the file ends (20 needed)"},
    {"NineteenLettersAreTooFew", level("ZCCzZCCzMGGHMBBHBEE", "\n" + std::string(TITLE)),
     "only 19 cell letters before a line break (20 needed, all on one line)"},
    {"FiveLinesOfFour", "ZCCz\nZCCz\nMGGH\nMBBH\nBEEB\nx\n",
     "only 4 cell letters before a line break (20 needed, all on one line)"},
    {"SpaceAmongLetters", level("ZCCz ZCCzMGGHMBBHBEEB", "\nx"),
     "only 4 cell letters before a space (20 needed, all on one line)"},
    {"TwentyOneLetters", level("ZCCzZCCzMGGHMBBHBEEBB", "\n" + std::string(TITLE)),
     "too many cell letters: 21 (20 needed)"},
    {"TwentyThreeLettersAndNoTitle", "ZCCzZCCzMGGHMBBHBEEBBEB",
     "too many cell letters: 23 (20 needed)"},
    {"UnknownCharacter", level("ZCCzZC#zMGGHMBBHBEEB", "\nx"),
     "unknown character '#' at cell 7 (row 2, column 3)"},
    {"LowerCaseLetterOtherThanZ", level("ZCCzZCCzMGGHMBBHBEEb", "\nx"),
     "unknown character 'b' at cell 20 (row 5, column 4)"},
    {"HighByteAmongLetters", level("\xb9", "CCzZCCzMGGHMBBHBEEB\nx"),
     "unknown byte 0xB9 at cell 1 (row 1, column 1)"},
};
INSTANTIATE_TEST_SUITE_P(Cells, LevelFault, testing::ValuesIn(CELL_FAULTS), NamedByParam{});

// Touching cells with the same letter form one shape, measured by its cell count and span. G in
// rows 3 and 4 is therefore one shape of the wrong size, while G in rows 3 and 5 is repeated.
// Three C cells still span 2×2, and only the count gives them away.
const FaultCase PIECE_FAULTS[] = {
    {"BlockMissing", level("ZBBzZBBzMGGHMBBHBEEB", "\nx"), "the 2×2 block C is missing"},
    {"BlockShortOfACell", level("ZCCzZCBzMGGHMBBHBEEB", "\nx"),
     "the 2×2 block C is not 2 columns × 2 rows: its 3 cells span 2 columns × 2 rows"},
    {"WideBlockInTwoPlaces", level("ZCCzZCCzMGGHMBBHGGEB", "\nx"),
     "the wide block G is repeated: its letter stands in 2 places"},
    {"WideBlocksStacked", level("ZCCzZCCzMGGHMGGHBEEB", "\nx"),
     "the wide block G is not 2 columns × 1 row: its 4 cells span 2 columns × 2 rows"},
    {"TallBlockThreeHigh", level("ZCCzZCCzZGGHMBBHMEEB", "\nx"),
     "the tall block Z is not 1 column × 2 rows: its 3 cells span 1 column × 3 rows"},
    {"TallBlockLyingFlat", level("ZZCCzBCCzGGHMBBHMEEB", "\nx"),
     "the tall block Z is not 1 column × 2 rows: its 2 cells span 2 columns × 1 row"},
    {"StrayTallLetter", level("ZCCzZCCzMGGHMBBHZEEB", "\nx"),
     "the tall block Z is repeated: its letter stands in 2 places"},
    {"TallBlockHMissing", level("ZCCzZCCzMGGBMBBBBEEB", "\nx"), "the tall block H is missing"},
};
INSTANTIATE_TEST_SUITE_P(Pieces, LevelFault, testing::ValuesIn(PIECE_FAULTS), NamedByParam{});

// Byte positions in the title count from 1. Saved as UTF-8, 马 is E9 A9 AC: the first two bytes
// pass as one GBK character, and AC is left before the line break without a second byte, hence
// byte 3.
const FaultCase TITLE_FAULTS[] = {
    {"NoTitle", "ZCCzZCCzMGGHMBBHBEEB\n", "no title after the cell letters"},
    {"TwelveByteTitle",
     level("ZCCzZCCzMGGHMBBHBEEB",
           "\n\xc1\xf9\xb8\xf6\xba\xba\xd7\xd6\xb1\xea\xcc\xe2\n" /* 六个汉字标题 */),
     "title too long: 12 bytes (at most 11, that is five Chinese characters)"},
    {"ByteThatStartsNoCharacter", level("ZCCzZCCzMGGHMBBHBEEB", "\n\xba\xe1\x80\n"),
     "title is not valid GBK text at its byte 3 (0x80)"},
    {"LeadByteWithoutItsPair", level("ZCCzZCCzMGGHMBBHBEEB", "\n\xba\xe1\xb5\n"),
     "title is not valid GBK text at its byte 3 (0xB5)"},
    {"TitleSavedAsUtf8", level("ZCCzZCCzMGGHMBBHBEEB", "\n马\n"),
     "title is not valid GBK text at its byte 3 (0xAC)"},
    {"TitleWithASpace", level("ZCCzZCCzMGGHMBBHBEEB", "\n\xba\xe1\xb5\xb6 \xc1\xa2\xc2\xed\n"),
     "more text after the title, which the game never reads (a title holds no spaces)"},
};
INSTANTIATE_TEST_SUITE_P(Title, LevelFault, testing::ValuesIn(TITLE_FAULTS), NamedByParam{});

}  // namespace
