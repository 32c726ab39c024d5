// The resources the Windows build's executable carries, as its loader finds
// them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/file_bytes.h"

#include <windows.h>

namespace {

std::vector<std::uint8_t> resource_bytes(LPCSTR type, LPCSTR name) {
  HRSRC found = FindResourceA(nullptr, name, type);
  if (!found) return {};
  const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found)));
  return {data, data + SizeofResource(nullptr, found)};
}

// The loader's view of the executable: what DialogBoxParamA and the static
// control take, byte for byte what the Linux build embeds.
TEST(Resources, HelpDialogAndBitmapAreTheLinuxBuildsBytes) {
  const std::vector<std::uint8_t> dialog =
      resource_bytes(MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(103));
  const std::vector<std::uint8_t> bitmap =
      resource_bytes(MAKEINTRESOURCEA(2), MAKEINTRESOURCEA(102));
  ASSERT_FALSE(dialog.empty());
  ASSERT_FALSE(bitmap.empty());
  EXPECT_EQ(dialog, file_bytes(HELP_DIALOG_TEMPLATE));
  // A bitmap resource is the .bmp file without its 14-byte file header.
  const std::vector<std::uint8_t> bmp = file_bytes(HELP_BITMAP);
  ASSERT_GT(bmp.size(), 14u);
  EXPECT_EQ(bitmap, std::vector<std::uint8_t>(bmp.begin() + 14, bmp.end()));
}

TEST(Resources, AreInChinesePrc) {
  EXPECT_NE(FindResourceExA(nullptr, "IMAGE", "MENU",
                            MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)),
            nullptr);
}

}  // namespace
