// The level checker's verdicts: one line for each level file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct LevelVerdict {
  bool passed;
  std::string line;  // "<path>: <what the checker found>"
};

// Reads the file as the game does, then says whether it is well-formed and,
// if so, whether and in how few moves it can be solved.
LevelVerdict check_level_file(const std::string& path);

// Writes a verdict line for each file and returns the exit status: 0 when
// every file passed, 1 when any failed, 2 when there is no file to check.
int check_level_files(const std::vector<std::string>& paths, std::ostream& out);
