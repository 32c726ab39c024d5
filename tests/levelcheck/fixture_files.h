// Level files written byte for byte, for the checker to read.
#pragma once

#include <string>
#include <string_view>

// Writes the bytes to a file of its own in the test's scratch directory and
// returns its path; each call within a test gets a new file.
std::string write_level_fixture(std::string_view bytes);
