// A temporary working directory for tests that read level files.
#pragma once

#include <filesystem>
#include <string_view>

// Made fresh under the system's temporary directory and entered on
// construction; on destruction the old working directory is entered again and
// the scratch one removed with all it holds.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Where the game looks for level N: 关卡/关卡N.map under this directory.
  std::filesystem::path level_file(int level) const;

  // Writes level N's file with exactly these bytes, making 关卡/ if needed.
  void write_level(int level, std::string_view bytes) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};
