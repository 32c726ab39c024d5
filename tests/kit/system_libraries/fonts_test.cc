#include "platform/kit/system_libraries/fonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing::AnyOf;
using testing::Eq;

// Without the face itself the system's stand-in of the same style serves.
TEST(FindFontFile, SongAndKaiFacesFallBackToTheirStandIns) {
  // Names go in as GBK, while the family comes back as UTF-8, so the same face is spelt in
  // different bytes below.
  const std::optional<FontFile> song = find_font_file("\xcb\xce\xcc\xe5" /* 宋体 */);
  const std::optional<FontFile> kai = find_font_file("\xbf\xac\xcc\xe5" /* 楷体 */);
  ASSERT_TRUE(song && kai);
  EXPECT_THAT(song->family, AnyOf(Eq("\xe5\xae\x8b\xe4\xbd\x93"), Eq("AR PL UMing CN")));
  EXPECT_THAT(kai->family, AnyOf(Eq("\xe6\xa5\xb7\xe4\xbd\x93"), Eq("AR PL UKai CN")));
  EXPECT_TRUE(std::filesystem::exists(song->path));
  EXPECT_TRUE(std::filesystem::exists(kai->path));
  EXPECT_NE(song->path, kai->path);
}

// The simplified-Chinese face of a collection that holds several.
TEST(FindFontFile, StandInIsTheCollectionsChineseFace) {
  const std::optional<FontFile> song = find_font_file("\xcb\xce\xcc\xe5" /* 宋体 */);
  ASSERT_TRUE(song);
  if (song->family != "AR PL UMing CN") GTEST_SKIP() << "the system has 宋体 itself";
  const std::optional<FontFile> simplified = find_font_file("AR PL UMing CN");
  const std::optional<FontFile> traditional = find_font_file("AR PL UMing TW");
  ASSERT_TRUE(simplified && traditional);
  EXPECT_EQ(song->path, simplified->path);
  EXPECT_EQ(song->index, simplified->index);
  // One file can hold several faces, so the index, not the path, tells them apart.
  EXPECT_NE(song->index, traditional->index);
}

// No family is checked, only that some existing file is returned.
TEST(FindFontFile, UnknownFaceStillGetsAFont) {
  const std::optional<FontFile> font = find_font_file("No Such Face Anywhere");
  ASSERT_TRUE(font);
  EXPECT_TRUE(std::filesystem::exists(font->path));
}

}  // namespace
