// The scratch directories of tests/support/scratch_dir.h on Windows, which
// lacks mkdtemp: a directory named by the process and a counter. The level
// files' names are UTF-8, made into paths as such.
#include "tests/support/scratch_dir.h"

#include <windows.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

// Gives a test its own directory under the system's temporary folder, fills it with level files on
// request and deletes the whole tree on destruction. Level names go through char8_t strings
// because a path made from plain char is read in the ANSI code page on Windows. A second guard
// changes the process-wide current directory and puts the previous one back; end it before the
// scratch directory it entered, since Windows does not remove a current directory.
std::filesystem::path utf8_path(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::filesystem::path make_temporary_directory() {
  static int made = 0;
  for (;;) {
    const std::filesystem::path candidate =
        std::filesystem::temp_directory_path() /
        ("vennork-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(made++));
    // False means the name is taken, perhaps by an earlier process with the same id, so the next
    // number is tried. Other errors throw, which keeps the loop from spinning.
    if (std::filesystem::create_directory(candidate)) return candidate;
  }
}

}  // namespace

ScratchDir::ScratchDir() : path_(make_temporary_directory()) {}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchDir::level_file(int level) const {
  return path_ / utf8_path("关卡") / utf8_path("关卡" + std::to_string(level) + ".map");
}

void ScratchDir::write_level(int level, std::string_view bytes) const {
  std::filesystem::path file = level_file(level);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings out a write error that the stream's destructor would swallow.
  if (!out.flush()) throw std::runtime_error("cannot write a level file");
}

WorkingDirectory::WorkingDirectory(const std::filesystem::path& directory)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(directory);
}

WorkingDirectory::~WorkingDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}
