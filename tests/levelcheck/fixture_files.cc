/*
 * Names a scratch file after the running test and a running count, then writes the bytes in binary
 * mode so that line ends stay as given.
 */
#include "tests/levelcheck/fixture_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

std::string write_level_fixture(std::string_view bytes) {
  static int files_written = 0;
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  // Parameterised test names contain slashes, which a path would take for directories.
  std::replace(name.begin(), name.end(), '/', '_');
  std::string path =
      testing::TempDir() + "levelcheck_" + name + "_" + std::to_string(++files_written) + ".map";
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}
