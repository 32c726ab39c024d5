// Platform layer only: face names to font files, through fontconfig.
#pragma once

#include <optional>
#include <string>

struct FontFile {
  std::string path;
  int index;           // the face within a collection (.ttc)
  std::string family;  // the family found, UTF-8: the face asked for or its stand-in
};

// The font for a GBK face name. A face the system lacks gets a stand-in of the
// same style: a Song (Ming) face for 宋体, a Kai face for 楷体, and for any
// other face whatever fontconfig matches best for Chinese text.
std::optional<FontFile> find_font_file(const std::string& gbk_face);
