#include "platform/kit/system_libraries/fonts.h"

#include <fontconfig/fontconfig.h>

#include <vector>

#include "platform/kit/back_end.h"

namespace {

const char SONG_FACE[] = "\xe5\xae\x8b\xe4\xbd\x93";  // 宋体, UTF-8
const char KAI_FACE[] = "\xe6\xa5\xb7\xe4\xbd\x93";   // 楷体, UTF-8

std::vector<std::string> families_to_try(const std::string& face) {
  if (face == SONG_FACE) return {face, "AR PL UMing CN"};
  if (face == KAI_FACE) return {face, "AR PL UKai CN"};
  return {face};
}

// The path belongs to the pattern, so it is copied into the FontFile before the caller destroys
// the pattern. A missing path becomes empty, which both callers reject.
FontFile font_file_of(FcPattern* font, const std::string& family) {
  FcChar8* path = nullptr;
  int index = 0;
  FcPatternGetString(font, FC_FILE, 0, &path);
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return {path ? reinterpret_cast<const char*>(path) : "", index, family};
}

// Only a font that really bears the family name, no near match.
std::optional<FontFile> font_of_family(FcConfig* config, const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // The listing carries only file and index, so the family is passed along from the request.
  FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  FcFontSet* fonts = FcFontList(config, pattern, wanted);
  std::optional<FontFile> found;
  if (fonts) {
    // The collection's first face with that name, so the choice does not hang on listing order.
    for (int i = 0; i < fonts->nfont; ++i) {
      FontFile candidate = font_file_of(fonts->fonts[i], family);
      if (candidate.path.empty()) continue;
      // Faces listed with indexes 2, 0, 3 leave 0.
      if (!found || candidate.index < found->index) found = candidate;
    }
    FcFontSetDestroy(fonts);
  }
  FcObjectSetDestroy(wanted);
  FcPatternDestroy(pattern);
  return found;
}

std::optional<FontFile> best_match_for_chinese(FcConfig* config, const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  // FcFontMatch expects both substitutions done first: the user's configuration rules, then
  // defaults for whatever is still unset.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(config, pattern, &result);
  std::optional<FontFile> found;
  if (font) {
    FcChar8* matched_family = nullptr;
    FcPatternGetString(font, FC_FAMILY, 0, &matched_family);
    // The matched font's own family, as a near match may bear another name.
    found = font_file_of(font, matched_family ? reinterpret_cast<const char*>(matched_family) : "");
    if (found->path.empty()) found.reset();
    FcPatternDestroy(font);
  }
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace

std::optional<FontFile> find_font_file(const std::string& gbk_face) {
  FcConfig* config = FcConfigGetCurrent();
  if (!config) return std::nullopt;
  const std::string face = gbk_to_utf8(gbk_face);
  for (const std::string& family : families_to_try(face)) {
    if (std::optional<FontFile> found = font_of_family(config, family)) return found;
  }
  return best_match_for_chinese(config, face);
}
