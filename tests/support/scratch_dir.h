// Temporary directories for tests that read level files.
#pragma once

#include <filesystem>
#include <string_view>

// A fresh directory under the system's temporary directory, removed with all
// it holds on destruction.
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
  std::filesystem::path path_;
};

// Enters a directory as the working directory for its lifetime, then enters
// the one that was current before again.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& directory);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};
