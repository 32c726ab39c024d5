/*
 * Checks the verdict on a single level file and the status for a list of them. The tests write
 * their levels to real files with write_level_fixture and compare whole output lines, path
 * included. The status is 0 when all files pass, 1 when one fails and 2 when none is given.
 */
#include "tools/levelcheck/check_levels.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/levelcheck/fixture_files.h"

namespace {

// 横刀立马 in GBK, then the unsolvable BCCB ZCCz ZGGz BMHB EMHE.
constexpr std::string_view CLASSICAL = "ZCCzZCCzMGGHMBBHBEEB\n\xba\xe1\xb5\xb6\xc1\xa2\xc2\xed\n";
constexpr std::string_view UNSOLVABLE = "BCCBZCCzZGGzBMHBEMHE\nx\n";
// The '#' is the seventh character: four cells fill row 1, so it stands in row 2, column 3.
constexpr std::string_view MALFORMED = "ZCCzZC#zMGGHMBBHBEEB\nx\n";

TEST(LevelVerdict, SolvableLevelGivesBothCounts) {
  std::string path = write_level_fixture(CLASSICAL);
  LevelVerdict verdict = check_level_file(path);
  EXPECT_TRUE(verdict.passed);
  EXPECT_EQ(verdict.line, path + ": ok, solvable in 116 one-cell moves, 81 moves");
}

TEST(LevelVerdict, OneMoveIsSingular) {
  // The 2×2 block fills the middle of rows 3 and 4 above two free cells, so one step down solves
  // it.
  std::string path = write_level_fixture("ZGGzZBBzMCCHMCCHBEEB\nx\n");
  EXPECT_EQ(check_level_file(path).line, path + ": ok, solvable in 1 one-cell move, 1 move");
}

TEST(LevelVerdict, FailuresNameTheFileAndTheFault) {
  std::string unsolvable = write_level_fixture(UNSOLVABLE);
  std::string malformed = write_level_fixture(MALFORMED);
  // This file is never written, so opening it must fail.
  std::string missing = testing::TempDir() + "levelcheck_no_such_level.map";
  const LevelVerdict verdicts[] = {check_level_file(unsolvable), check_level_file(malformed),
                                   check_level_file(missing)};
  for (const LevelVerdict& verdict : verdicts) EXPECT_FALSE(verdict.passed) << verdict.line;
  EXPECT_EQ(verdicts[0].line, unsolvable + ": well-formed, but cannot be solved");
  EXPECT_EQ(verdicts[1].line, malformed + ": unknown character '#' at cell 7 (row 2, column 3)");
  EXPECT_EQ(verdicts[2].line, missing + ": cannot be opened");
}

TEST(LevelCheckStatus, ZeroWhenEveryFilePasses) {
  std::vector<std::string> paths = {write_level_fixture(CLASSICAL), write_level_fixture(CLASSICAL)};
  std::ostringstream out;
  EXPECT_EQ(check_level_files(paths, out), 0);
  EXPECT_EQ(out.str(),
            check_level_file(paths[0]).line + "\n" + check_level_file(paths[1]).line + "\n");
}

TEST(LevelCheckStatus, NonZeroWhenAnyFileFailsAndEveryFileIsStillReported) {
  for (std::string_view failing : {UNSOLVABLE, MALFORMED}) {
    // The failing file comes first, so stopping at it would lose the second line of the output.
    std::vector<std::string> paths = {write_level_fixture(failing), write_level_fixture(CLASSICAL)};
    std::ostringstream out;
    EXPECT_EQ(check_level_files(paths, out), 1);
    EXPECT_EQ(out.str(),
              check_level_file(paths[0]).line + "\n" + check_level_file(paths[1]).line + "\n");
  }
}

TEST(LevelCheckStatus, NoFileIsAUsageError) {
  std::ostringstream out;
  EXPECT_EQ(check_level_files({}, out), 2);
  EXPECT_EQ(out.str(), "usage: levelcheck LEVEL_FILE...\n");
}

}  // namespace
