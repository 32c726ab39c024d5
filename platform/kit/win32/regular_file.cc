// Opened with the wide call, whatever the ANSI code page, then looked at:
// only a file on disk is read, never a pipe or a character device such as
// NUL or CON. A directory does not open without backup semantics.
#include <string>

#include "platform/kit/regular_file.h"

#include <windows.h>

namespace {

std::wstring utf16_of(const std::string& utf8) {
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

}  // namespace

std::optional<std::string> read_regular_file_start(const std::string& path, std::size_t limit) {
  const HANDLE file = CreateFileW(utf16_of(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(file);
    return std::nullopt;
  }
  std::string bytes(limit, '\0');
  std::size_t got = 0;
  while (got < limit) {
    DWORD count = 0;
    const DWORD wanted = static_cast<DWORD>(limit - got);
    if (!ReadFile(file, bytes.data() + got, wanted, &count, nullptr) || count == 0) break;
    got += count;
  }
  CloseHandle(file);
  bytes.resize(got);
  return bytes;
}
