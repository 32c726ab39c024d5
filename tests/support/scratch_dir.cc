/*
 * Gives tests a directory of their own and lets them work inside it, both undone by destructors. A
 * WorkingDirectory set to a ScratchDir must end before it, so that the directory is left before it
 * is removed.
 */
#include "tests/support/scratch_dir.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

std::filesystem::path make_temporary_directory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vennork-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
  }
  return pattern;
}

}  // namespace

ScratchDir::ScratchDir() : path_(make_temporary_directory()) {}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchDir::level_file(int level) const {
  return path_ / "关卡" / ("关卡" + std::to_string(level) + ".map");
}

void ScratchDir::write_level(int level, std::string_view bytes) const {
  std::filesystem::path file = level_file(level);
  std::filesystem::create_directories(file.parent_path());
  // A new file rather than a truncated one: on ext4 closing a truncated file
  // waits for its blocks to reach the disk, which the fuzzer pays every input.
  std::filesystem::remove(file);
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Buffered bytes may fail only when flushed, so the check comes after that.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

WorkingDirectory::WorkingDirectory(const std::filesystem::path& directory)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(directory);
}

WorkingDirectory::~WorkingDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}
