/*
 * Checks how the bytes of a level file become game state: the first twenty characters fill the
 * board's interior and the next word becomes the level name. Tests write files into a scratch
 * directory that is also the working directory, since load_level() takes just a number and the
 * level path is relative, and then compare the global game_state. Further groups cover long
 * titles, files that cannot be read and files of huge size. The steps below load_level(), namely
 * read_level_file(), level_path() and board_from_cells(), are also tested on their own.
 */
#include "puzzle/level_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/board_letters.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_names.h"

namespace {

using namespace std::string_literals;

// Five rows of four letters, top row first, without breaks between them.
constexpr std::string_view EXAMPLE_LETTERS = "ZCCzZCCzMGGHMBBHBEEB";
// Titles are GBK: four characters of two bytes each make 8 bytes, which fit into the level name.
constexpr std::string_view TITLE = "\xba\xe1\xb5\xb6\xc1\xa2\xc2\xed"; /* 横刀立马 */
constexpr std::string_view EARLIER_TITLE = "\xb3\xf6\xbf\xda";         /* 出口 */

// Every load starts from a state that shows what the reader touched: every
// cell a soldier, a title from an earlier load and the other members set.
class LevelFile : public testing::Test {
 protected:
  // The reset comes first, as it would wipe the marks set after it.
  void SetUp() override {
    reset_game_state();
    game_state.Board.fill(PIECE_BING);
    // The copy brings no NUL of its own; level_name() ends after these four bytes because the
    // reset leaves a zero byte behind them.
    std::memcpy(game_state.LevelName, EARLIER_TITLE.data(), EARLIER_TITLE.size());
    game_state.CurrentLevel = 7;
    game_state.Selection = 23;
    game_state.LastMove = 2;
  }

  // Goes the whole way through the file system: the bytes become the file of level 7, which
  // load_level() then finds by its number.
  void load_bytes(std::string_view bytes) {
    dir_.write_level(7, bytes);
    load_level(7);
  }

  // Reads up to the first NUL, so the name must be terminated within its array.
  static std::string level_name() { return std::string(game_state.LevelName); }

  static void expect_other_members_untouched() {
    EXPECT_EQ(game_state.CurrentLevel, 7);
    EXPECT_EQ(game_state.Selection, 23);
    EXPECT_EQ(game_state.LastMove, 2);
  }

  // The order of these two members matters. The directory must exist before in_dir_ takes its
  // path, and as members are destroyed in reverse order, in_dir_ goes first at the end of a test.
  ScratchDir dir_;
  WorkingDirectory in_dir_{dir_.path()};
};

struct LoadCase {
  const char* name;
  // Owned, because many cases join their bytes from several pieces; the views below must point to
  // literals or constants that outlive the case.
  std::string bytes;
  std::string_view interior;  // '#' for a wall
  std::string_view level_name;
};

// Test names carry the case; this keeps gtest from printing its bytes.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class LoadLevel : public LevelFile, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadLevel, FillsInteriorAndTitle) {
  const LoadCase& c = GetParam();
  load_bytes(c.bytes);
  EXPECT_EQ(board_interior(), c.interior);
  // board_interior() shows just the twenty inner cells, so the ring needs a check of its own.
  EXPECT_TRUE(ring_is_wall());
  EXPECT_EQ(level_name(), c.level_name);
  expect_other_members_untouched();
}

// The same level in four layouts: letters in one line or in five, each with LF and with CR LF. The
// pairs must load alike, as CR LF counts as one character.
const std::string FULL_LF = std::string(EXAMPLE_LETTERS) + "\n" + std::string(TITLE) + "\n";
const std::string FULL_CRLF = std::string(EXAMPLE_LETTERS) + "\r\n" + std::string(TITLE) + "\r\n";
// With a break after each four letters, twenty characters reach just to the break after "MBBH".
// The fifth line, "BEEB", is then the next word and is taken as the title.
const std::string LINES_LF = "ZCCz\nZCCz\nMGGH\nMBBH\nBEEB\n" + std::string(TITLE) + "\n";
const std::string LINES_CRLF =
    "ZCCz\r\nZCCz\r\nMGGH\r\nMBBH\r\nBEEB\r\n" + std::string(TITLE) + "\r\n";
// The line breaks take the 5th, 10th, 15th and 20th characters.
constexpr std::string_view LINES_INTERIOR = "ZCCz#ZCCz#MGGH#MBBH#";

// The cases fix how single bytes count. CR LF is one character, while a lone CR or LF among the
// cells takes a cell and gives a wall. Thus in "MB\r\r\nBEEB" the first CR is one cell and the CR
// LF another, giving "MB##BEEB". Byte 0x1A ends the data wherever it stands. Cells the data does
// not reach are walls, and if no title byte comes, the earlier title stays. A title runs from the
// first byte that is not whitespace up to the next whitespace.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadLevel,
    testing::Values(
        LoadCase{"LettersLineBreakTitle", FULL_LF, EXAMPLE_LETTERS, TITLE},
        LoadCase{"CrLfLinesLoadLikeLf", FULL_CRLF, EXAMPLE_LETTERS, TITLE},
        LoadCase{"TitleRightAfterLetters", std::string(EXAMPLE_LETTERS) + std::string(TITLE),
                 EXAMPLE_LETTERS, TITLE},
        LoadCase{"FiveLinesOfFourTakeBreaksAsCells", LINES_LF, LINES_INTERIOR, "BEEB"},
        LoadCase{"FiveCrLfLinesOfFourLoadLikeLf", LINES_CRLF, LINES_INTERIOR, "BEEB"},
        LoadCase{"NineteenLettersBreakIsLastCell", "ZCCzZCCzMGGHMBBHBEE\nT1\n",
                 "ZCCzZCCzMGGHMBBHBEE#", "T1"},
        LoadCase{"LoneCrIsACell", "ZCCzZCCzMGGHMBBH\rEEB\nT1", "ZCCzZCCzMGGHMBBH#EEB", "T1"},
        LoadCase{"CrLfIsOneCell", "ZCCzZCCzMGGHMBB\r\nBEEB\nT1", "ZCCzZCCzMGGHMBB#BEEB", "T1"},
        LoadCase{"CrCrLfIsTwoCells", "ZCCzZCCzMGGHMB\r\r\nBEEB\nT1", "ZCCzZCCzMGGHMB##BEEB", "T1"},
        LoadCase{"EndOfDataAmongCells",
                 "ZCCzZCCz\x1a"
                 "MGGHMBBHBEEB\nT1\n",
                 "ZCCzZCCz############", EARLIER_TITLE},
        LoadCase{"EndOfDataAsFirstByte", "\x1a" + FULL_LF, "####################", EARLIER_TITLE},
        LoadCase{"EndOfDataAfterLoneCr",
                 "ZCCz\r\x1a"
                 "ZCCzMGGHMBBHBEEB\nT1\n",
                 "ZCCz################", EARLIER_TITLE},
        LoadCase{"EndOfDataInsideTitle",
                 std::string(EXAMPLE_LETTERS) + "\n\xba\xe1\xb5\xb6"
                                                "\x1a"
                                                "\xc1\xa2\xc2\xed",
                 EXAMPLE_LETTERS, "\xba\xe1\xb5\xb6" /* 横刀 */},
        LoadCase{"EndOfDataBeforeTitle",
                 std::string(EXAMPLE_LETTERS) + "\n\x1a"
                                                "T1\n",
                 EXAMPLE_LETTERS, EARLIER_TITLE},
        LoadCase{"EmptyFile", "", "####################", EARLIER_TITLE},
        LoadCase{"DataEndsAmongCells", "ZCCzZCC", "ZCCzZCC#############", EARLIER_TITLE},
        LoadCase{"NoTitleAfterCells", std::string(EXAMPLE_LETTERS), EXAMPLE_LETTERS, EARLIER_TITLE},
        LoadCase{"OnlyWhitespaceAfterCells", std::string(EXAMPLE_LETTERS) + " \t\r\n\v\f\r\n",
                 EXAMPLE_LETTERS, EARLIER_TITLE},
        LoadCase{"EveryWhitespaceSkippedBeforeTitle",
                 std::string(EXAMPLE_LETTERS) + "\t\n\v\f\r \r\n" + "T1", EXAMPLE_LETTERS, "T1"},
        LoadCase{"TitleEndsAtSpace", std::string(EXAMPLE_LETTERS) + "\nT1 T2\n", EXAMPLE_LETTERS,
                 "T1"},
        LoadCase{"TitleEndsAtTab", std::string(EXAMPLE_LETTERS) + "\nT1\tT2", EXAMPLE_LETTERS,
                 "T1"},
        LoadCase{"TitleEndsAtLoneCr", std::string(EXAMPLE_LETTERS) + "\nT1\rT2", EXAMPLE_LETTERS,
                 "T1"},
        LoadCase{"TitleEndsAtVerticalTab", std::string(EXAMPLE_LETTERS) + "\nT1\vT2",
                 EXAMPLE_LETTERS, "T1"},
        LoadCase{"HighBytesAreNotWhitespace",
                 std::string(EXAMPLE_LETTERS) + "\nA\xa0"
                                                "B\x85"
                                                "C\n",
                 EXAMPLE_LETTERS,
                 "A\xa0"
                 "B\x85"
                 "C"},
        LoadCase{"SecondTitleLineNeverRead", FULL_LF + "T2\n", EXAMPLE_LETTERS, TITLE}),
    NamedByParam{});

// Tries each byte value but 0x1A as the first cell: a letter gives its own piece, anything else a
// wall.
TEST_F(LevelFile, OnlyTheEightLettersGiveCodes) {
  constexpr std::string_view LETTERS = "ECGZzMHB";
  for (int byte = 0; byte < 256; ++byte) {
    if (byte == 0x1A) continue;  // ends the data: a case of its own above
    SCOPED_TRACE("first byte " + std::to_string(byte));
    // Nineteen free cells complete the board. Were the tested byte skipped, the line break would
    // move up into the twentieth cell and show as a wall.
    load_bytes(std::string(1, static_cast<char>(byte)) + std::string(19, 'E') + "\nT1");
    // The view's length leaves out the literal's closing NUL, so byte 0 is rightly no letter.
    bool is_letter = LETTERS.find(static_cast<char>(byte)) != std::string_view::npos;
    EXPECT_EQ(board_interior(),
              (is_letter ? std::string(1, static_cast<char>(byte)) : "#") + std::string(19, 'E'));
    EXPECT_EQ(level_name(), "T1");
  }
}

struct TitleCase {
  const char* name;
  // The title as it stands in the file; level_name below is the part of it that must remain.
  std::string title;
  std::string level_name;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class LongTitle : public LevelFile, public testing::WithParamInterface<TitleCase> {};

// The level name holds 11 bytes and a NUL; a longer title keeps what fits
// without cutting a double-byte character in two.
TEST_P(LongTitle, KeepsWholeCharactersWithinElevenBytes) {
  const TitleCase& c = GetParam();
  load_bytes(std::string(EXAMPLE_LETTERS) + "\n" + c.title + "\n");
  // Must come before level_name(), which would read past the array if the name had no NUL. ASSERT
  // ends the test in that case.
  ASSERT_NE(std::memchr(game_state.LevelName, '\0', LEVEL_NAME_SIZE), nullptr);
  EXPECT_EQ(level_name(), c.level_name);
  EXPECT_EQ(board_interior(), EXAMPLE_LETTERS);
  expect_other_members_untouched();
}

// Twelve bytes, one more than the level name can hold, so the sixth character would be cut after
// its first byte.
const std::string SIX_CHARACTERS =
    "\xb1\xf8\xc1\xd9\xb3\xc7\xcf\xc2\xb5\xda\xd2\xbb"; /* 兵临城下第一 */
// Characters are two bytes each, so cutting at an even offset keeps them whole: 10 bytes are five
// characters.
const std::string FIVE_CHARACTERS = SIX_CHARACTERS.substr(0, 10);
// What remains behind "AB": 2 + 8 bytes make 10, and a fifth character would end at byte 12,
// beyond the 11 that fit.
const std::string FOUR_CHARACTERS = SIX_CHARACTERS.substr(0, 8);
// GBK trail bytes may fall in the ASCII range: "\x81\x41" is one character.
const std::string LOW_TRAILS = "\x81\x41\x81\x41\x81\x41\x81\x41\x81\x41\x81\x41";

// The cases move the edge of 11 bytes against the character borders. LOW_TRAILS alone has a lead
// byte as its 11th byte, so 10 bytes stay. With an "A" in front, the pairs shift by one and five
// of them end exactly at byte 11. The trail byte 0x41 is also the letter A, so a cut must count
// pairs from the start of the text and cannot judge by the last byte alone.
INSTANTIATE_TEST_SUITE_P(
    Titles, LongTitle,
    testing::Values(
        TitleCase{"ElevenAsciiBytesFitWhole", "ABCDEFGHIJK", "ABCDEFGHIJK"},
        TitleCase{"TwelveAsciiBytesKeepEleven", "ABCDEFGHIJKL", "ABCDEFGHIJK"},
        TitleCase{"FiveCharactersAndAsciiFitWhole", FIVE_CHARACTERS + "A", FIVE_CHARACTERS + "A"},
        TitleCase{"SixCharactersKeepFive", SIX_CHARACTERS, FIVE_CHARACTERS},
        TitleCase{"AsciiThenSixCharactersKeepsEleven", "A" + SIX_CHARACTERS, "A" + FIVE_CHARACTERS},
        TitleCase{"CharacterAcrossTheEdgeIsDropped", "AB" + SIX_CHARACTERS, "AB" + FOUR_CHARACTERS},
        TitleCase{"AsciiTrailBytesStayPaired", LOW_TRAILS, LOW_TRAILS.substr(0, 10)},
        TitleCase{"AsciiTrailBytesAfterAscii", "A" + LOW_TRAILS, "A" + LOW_TRAILS.substr(0, 10)},
        TitleCase{"HugeTitleKeepsEleven", std::string(100000, 'A'), std::string(11, 'A')}),
    NamedByParam{});

struct UnreadableCase {
  const char* name;
  // Puts the scratch directory into the state under test. A plain function pointer is enough,
  // since the lambdas capture nothing.
  void (*prepare)(const ScratchDir& dir);
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class UnreadableLevel : public LevelFile, public testing::WithParamInterface<UnreadableCase> {};

// A file that cannot be read must still clear the board: load_level() leaves walls everywhere, the
// ring included, but keeps the title.
TEST_P(UnreadableLevel, LeavesAllWallAndTheTitle) {
  GetParam().prepare(dir_);
  set_board(EXAMPLE_LETTERS);
  // A soldier in the corner shows whether the load rewrites the ring as well as the interior.
  game_state.Board[cell_index(0, 0)] = PIECE_BING;
  load_level(7);
  // Goes over the whole array, ring and interior alike, as board_interior() would leave the corner
  // out.
  for (int index = 0; index < BOARD_CELLS; ++index) {
    EXPECT_EQ(game_state.Board[index], CELL_WALL) << "cell " << index;
  }
  EXPECT_EQ(level_name(), EARLIER_TITLE);
  expect_other_members_untouched();
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableLevel,
    testing::Values(UnreadableCase{"NoLevelDirectory", [](const ScratchDir&) {}},
                    UnreadableCase{"OtherLevelsOnly",
                                   [](const ScratchDir& dir) { dir.write_level(8, FULL_LF); }},
                    UnreadableCase{"LevelFileIsADirectory",
                                   [](const ScratchDir& dir) {
                                     // Makes the missing parent directories too, so this case
                                     // needs no other level written first.
                                     std::filesystem::create_directories(dir.level_file(7));
                                   }}),
    NamedByParam{});

#ifndef _WIN32
// Neither may hold the game: a FIFO without a writer would block a plain
// open for ever, and /dev/zero never ends.
INSTANTIATE_TEST_SUITE_P(
    NonRegularFiles, UnreadableLevel,
    testing::Values(UnreadableCase{"LevelFileIsAFifo",
                                   [](const ScratchDir& dir) {
                                     // Writing another level first creates the level directory,
                                     // without which the FIFO could not be made.
                                     dir.write_level(8, FULL_LF);
                                     // ASSERT returns from this lambda and not from the test,
                                     // which would go on to load the level.
                                     ASSERT_EQ(mkfifo(dir.level_file(7).c_str(), 0600), 0);
                                   }},
                    UnreadableCase{"LevelFileLinksToADevice",
                                   [](const ScratchDir& dir) {
                                     // As above, the level directory has to exist before a link
                                     // can be placed in it.
                                     dir.write_level(8, FULL_LF);
                                     std::filesystem::create_symlink("/dev/zero",
                                                                     dir.level_file(7));
                                   }}),
    NamedByParam{});
#endif

// Files that go on far beyond what a level holds: the reader takes their start
// and stops, however much follows.
struct OversizeCase {
  const char* name;
  // Writes the start of level 7 and makes the file large; interior and level_name below are what
  // that start alone gives.
  void (*prepare)(const ScratchDir& dir);
  std::string_view interior;
  std::string_view level_name;
};

void PrintTo(const OversizeCase& c, std::ostream* out) { *out << c.name; }

class OversizeLevel : public LevelFile, public testing::WithParamInterface<OversizeCase> {};

// The results are those of a small file with the same start; a reader that went on to the end
// would hold up the test run.
TEST_P(OversizeLevel, LoadsWhatItsStartHolds) {
  GetParam().prepare(dir_);
  load_level(7);
  EXPECT_EQ(board_interior(), GetParam().interior);
  EXPECT_TRUE(ring_is_wall());
  EXPECT_EQ(level_name(), GetParam().level_name);
  expect_other_members_untouched();
}

// Sparse: the file takes no room on the disk, but reading it through would
// take minutes. Under Wine a file made longer takes its whole room on the
// disk, so the Windows build's tests make it 64 MiB: still far beyond what a
// level holds, and room that any disk the tests run on has.
#ifdef _WIN32
constexpr std::uintmax_t SPARSE_FILE_SIZE = std::uintmax_t{64} << 20;
#else
// The value is widened before the shift: 64 << 30 is 2 to the 36th, too much for a 32-bit int.
constexpr std::uintmax_t SPARSE_FILE_SIZE = std::uintmax_t{64} << 30;
#endif

// The size of the file must not matter, but the place of the title does: blanks before it are
// skipped just up to a limit, which the last two cases enclose with 1 MiB and 2000 spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, OversizeLevel,
    testing::Values(
        OversizeCase{"LevelThenSparseZeros",
                     [](const ScratchDir& dir) {
                       // The title's line break ends it before the zeros begin, so they add
                       // nothing to it.
                       dir.write_level(7, FULL_LF);
                       std::filesystem::resize_file(dir.level_file(7), SPARSE_FILE_SIZE);
                     },
                     EXAMPLE_LETTERS, TITLE},
        // Twenty walls and a title of NUL bytes that never ends.
        OversizeCase{"OnlySparseZeros",
                     [](const ScratchDir& dir) {
                       dir.write_level(7, "");
                       // NUL is not whitespace, so the zeros behind the cells do count as a title.
                       // It replaces the earlier one and reads as an empty string, unlike a
                       // missing title, which would leave the earlier one in place.
                       std::filesystem::resize_file(dir.level_file(7), SPARSE_FILE_SIZE);
                     },
                     "####################", ""},
        OversizeCase{"TitleBeyondTheWhitespaceALevelHolds",
                     [](const ScratchDir& dir) {
                       // After 1 MiB of blanks the reader has given up before it reaches "T1", and
                       // the level counts as having no title.
                       dir.write_level(7, std::string(EXAMPLE_LETTERS) +
                                              std::string(std::size_t{1} << 20, ' ') + "T1\n");
                     },
                     EXAMPLE_LETTERS, EARLIER_TITLE},
        OversizeCase{"TitleWithinTheWhitespaceALevelHolds",
                     [](const ScratchDir& dir) {
                       dir.write_level(
                           7, std::string(EXAMPLE_LETTERS) + std::string(2000, ' ') + "T1\n");
                     },
                     EXAMPLE_LETTERS, "T1"}),
    NamedByParam{});

// Levels 1 and 2 are there to catch a path built from one digit of 12: it would load "L1" or "L2".
TEST_F(LevelFile, ReadsTheFileOfItsLevelNumber) {
  dir_.write_level(1, std::string(EXAMPLE_LETTERS) + "\nL1");
  dir_.write_level(2, std::string(EXAMPLE_LETTERS) + "\nL2");
  dir_.write_level(12, std::string(EXAMPLE_LETTERS) + "\nL12");
  load_level(12);
  EXPECT_EQ(level_name(), "L12");
  load_level(1);
  EXPECT_EQ(level_name(), "L1");
}

TEST_F(LevelFile, ReloadReplacesMovedCells) {
  load_bytes(FULL_LF);
  // Cell (2, 5) is free in the file, so the soldier has to disappear with the reload.
  game_state.Board[cell_index(2, 5)] = PIECE_BING;
  load_level(7);
  EXPECT_EQ(board_interior(), EXAMPLE_LETTERS);
}

struct ReadCase {
  const char* name;
  std::string bytes;
  // The characters as read, with CR LF already turned into LF but not yet into cell codes.
  std::string cells;
  std::string title;
  // True if the title starts directly behind the twentieth character, with no whitespace between
  // them; false also when there is no title.
  bool title_follows_cells;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class ReadLevelFile : public LevelFile, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadLevelFile, SplitsCellsAndTitle) {
  const ReadCase& c = GetParam();
  dir_.write_level(3, c.bytes);
  // Works on the file alone: the text comes back as a value, and an empty optional stands for a
  // file that could not be read.
  std::optional<LevelText> text = read_level_file(level_path(3));
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->cells, c.cells);
  EXPECT_EQ(text->title, c.title);
  EXPECT_EQ(text->title_follows_cells, c.title_follows_cells);
}

// At this step titles are longer than the level name allows: up to 1024 bytes are kept, and the
// cut to 11 comes later, in loading. In the CR LF case the twentieth character is the break after
// "MBBH", so "BEEB" follows the cells directly and the flag is true.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadLevelFile,
    testing::Values(
        ReadCase{"LineBreakBeforeTitle", FULL_LF, std::string(EXAMPLE_LETTERS), std::string(TITLE),
                 false},
        ReadCase{"TitleRightAfterCells", std::string(EXAMPLE_LETTERS) + "T1",
                 std::string(EXAMPLE_LETTERS), "T1", true},
        ReadCase{"LongTitleKeptWhole", std::string(EXAMPLE_LETTERS) + "\n" + SIX_CHARACTERS + "\n",
                 std::string(EXAMPLE_LETTERS), SIX_CHARACTERS, false},
        ReadCase{"TitleStoreHoldsItsFirst1024Bytes",
                 std::string(EXAMPLE_LETTERS) + "\n" + std::string(5000, 'A') + "\n",
                 std::string(EXAMPLE_LETTERS), std::string(1024, 'A'), false},
        ReadCase{"CrLfCellsReadAsLf", LINES_CRLF, "ZCCz\nZCCz\nMGGH\nMBBH\n", "BEEB", true},
        ReadCase{"DataEndsAmongCells",
                 "ZCC\x1a"
                 "CzZCCzMGGHMBBHBEEB\nT1",
                 "ZCC", "", false}),
    NamedByParam{});

TEST_F(LevelFile, ReadingAMissingFileGivesNothing) {
  EXPECT_FALSE(read_level_file(level_path(3)).has_value());
}

// The path is relative, which is why the fixture above has to change the working directory. The
// number is written without padding.
TEST(LevelPath, NamesTheUtf8FileUnderTheLevelDirectory) {
  EXPECT_EQ(level_path(1), "关卡/关卡1.map");
  EXPECT_EQ(level_path(12), "关卡/关卡12.map");
}

// Letter number (row - 1) * 4 + (col - 1) goes to cell (col, row). For (4, 3) that is letter 11
// counted from 0, the H that ends "MGGH".
TEST(LevelBoard, LettersFillTheInteriorRowByRowInsideTheWall) {
  Board board = board_from_cells("ZCCzZCCzMGGHMBBHBEEB");
  EXPECT_EQ(board[cell_index(2, 1)], PIECE_CC);
  EXPECT_EQ(board[cell_index(4, 3)], PIECE_HZ);
  EXPECT_EQ(board[cell_index(1, 5)], PIECE_BING);
  EXPECT_EQ(board[cell_index(3, 5)], CELL_EMPTY);
  // Rows 0 and 6 and columns 0 and 5 form the ring; the corners are visited by both loops.
  for (int col = 0; col < BOARD_COLUMNS; ++col) {
    EXPECT_EQ(board[cell_index(col, 0)], CELL_WALL);
    EXPECT_EQ(board[cell_index(col, 6)], CELL_WALL);
  }
  for (int row = 0; row < BOARD_ROWS; ++row) {
    EXPECT_EQ(board[cell_index(0, row)], CELL_WALL);
    EXPECT_EQ(board[cell_index(5, row)], CELL_WALL);
  }
}

}  // namespace
