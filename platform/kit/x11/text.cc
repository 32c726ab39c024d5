// Text on Pictures: GBK converted to UTF-8 for SDL_ttf, glyphs without
// anti-aliasing in the target's text colour.
#include "platform/kit/back_end.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "platform/kit/picture.h"
#include "platform/kit/system_libraries/fonts.h"

namespace {

// The fonts and the renderings kept, which a text readied in the background
// uses while the game draws; taken after the kit lock, never before it.
std::mutex& fonts_lock() {
  static auto* const lock = new std::mutex;
  return *lock;
}

// The character cell's height in pixels at the font's current size.
int cell_height(TTF_Font* font) {
  return std::max(TTF_FontHeight(font), TTF_FontAscent(font) - TTF_FontDescent(font));
}

// One face of a font file, at the size of one character cell height.
struct SizedFont {
  TTF_Font* font = nullptr;  // shared by every height of the file's face
  int height = 0;
  int dpi = 0;
};

// The size each face was last set to, so that a change of height costs one
// call and only when the height changes.
std::map<TTF_Font*, std::pair<int, int>>& current_sizes() {
  static auto* const sizes = new std::map<TTF_Font*, std::pair<int, int>>;
  return *sizes;
}

void set_size(TTF_Font* font, int height, int dpi) {
  std::pair<int, int>& current = current_sizes()[font];
  if (current == std::make_pair(height, dpi)) return;
  TTF_SetFontSizeDPI(font, height, dpi, dpi);
  current = {height, dpi};
}

// The resolution at which the font's character cell is as high as it can be
// without exceeding height. The point size stays at height and the
// resolution moves, which gives steps of less than a pixel.
int dpi_fitting_cell_height(TTF_Font* font, int height) {
  int fits = 1;
  int too_big = 72 * 4;
  while (too_big - fits > 1) {
    const int dpi = (fits + too_big) / 2;
    set_size(font, height, dpi);
    (cell_height(font) <= height ? fits : too_big) = dpi;
  }
  return fits;
}

// Texts in a face without a font are missing from the screens: the player
// hears once of each face or font file why. Under the fonts' lock.
void say_once(const std::string& about, const std::string& why) {
  static auto* const said = new std::set<std::string>;
  if (!said->insert(about).second) return;
  std::fprintf(stderr, "vennork: %s: %s\n", about.c_str(), why.c_str());
}

// The file's face at that height, or nullptr, the player told why.
TTF_Font* opened_face(const FontFile& file, int height) {
  const std::string about = "cannot open the font \"" + file.path + "\"";
  // Opened here rather than by SDL, whose error would not say why.
  std::FILE* bytes = std::fopen(file.path.c_str(), "rb");
  if (!bytes) {
    say_once(about, std::strerror(errno));
    return nullptr;
  }
  SDL_RWops* source = SDL_RWFromFP(bytes, SDL_TRUE);
  if (!source) {
    std::fclose(bytes);
    say_once(about, SDL_GetError());
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFontIndexRW(source, 1, height, file.index);
  if (!font) say_once(about, TTF_GetError());
  return font;
}

// Each font file's face is opened once, whatever the heights drawn in it,
// and kept open for the whole run; never freed, since the game thread may
// draw while the exit clean-up runs.
TTF_Font* face_of_file(const FontFile& file, int height) {
  static auto* const faces = new std::map<std::pair<std::string, int>, TTF_Font*>;
  const auto key = std::make_pair(file.path, file.index);
  auto found = faces->find(key);
  if (found == faces->end()) {
    TTF_Font* font = opened_face(file, height);
    if (font) current_sizes()[font] = {height, 72};
    found = faces->emplace(key, font).first;
  }
  return found->second;
}

SizedFont open_font(const std::string& gbk_face, int height) {
  static const bool ready = TTF_Init() == 0;
  if (!ready) return {};
  const std::optional<FontFile> file = find_font_file(gbk_face);
  if (!file) {
    say_once("no font for the face \"" + gbk_to_utf8(gbk_face) + "\"",
             "the system's fonts offer none");
    return {};
  }
  TTF_Font* font = face_of_file(*file, height);
  if (!font) return {};
  return {font, height, dpi_fitting_cell_height(font, height)};
}

// The face for each face name and height, set to that height; found once.
TTF_Font* font_for(const std::string& gbk_face, int height) {
  static auto* const fonts = new std::map<std::pair<std::string, int>, SizedFont>;
  const auto key = std::make_pair(gbk_face, height);
  auto found = fonts->find(key);
  if (found == fonts->end()) found = fonts->emplace(key, open_font(gbk_face, height)).first;
  const SizedFont& sized = found->second;
  if (sized.font) set_size(sized.font, sized.height, sized.dpi);
  return sized.font;
}

TTF_Font* target_font(const Picture& target) {
  return font_for(target.font_face, std::max(target.font_height, 1));
}

std::uint32_t pixel_of_colour(std::uint32_t bbggrr) {
  return (bbggrr & 0x0000FF) << 16 | (bbggrr & 0x00FF00) | (bbggrr & 0xFF0000) >> 16;
}

void fill_box(Picture& target, int x, int y, int width, int height, std::uint32_t pixel) {
  const int left = std::max(x, 0);
  const int right = std::min(x + width, target.width);
  for (int row = std::max(y, 0); row < std::min(y + height, target.height); ++row) {
    for (int col = left; col < right; ++col)
      target.pixels[static_cast<std::size_t>(row) * target.width + col] = pixel;
  }
}

// One row of a solid rendering onto the target's row. A select rather than a
// branch, since glyph edges defeat branch prediction, and in runs of a fixed
// length with nothing else writing the row, so that the optimiser's cheapest
// setting (GCC's at -O2) still turns each run into vector selects.
void put_glyph_row(const Uint8* __restrict indices, std::uint32_t* __restrict out, int columns,
                   std::uint32_t pixel) {
  constexpr int RUN = 16;
  int i = 0;
  for (; i + RUN <= columns; i += RUN) {
    for (int k = 0; k < RUN; ++k) out[i + k] = indices[i + k] != 0 ? pixel : out[i + k];
  }
  for (; i < columns; ++i) out[i] = indices[i] != 0 ? pixel : out[i];
}

// Only the glyph pixels of a solid rendering take the colour; the rest stays.
void put_glyphs(Picture& target, int x, int y, int cell, const SDL_Surface& glyphs,
                std::uint32_t pixel) {
  const int first_row = std::max(0, -y);
  const int end_row = std::min({glyphs.h, cell, target.height - y});
  const int first_col = std::max(0, -x);
  const int columns = std::min(glyphs.w, target.width - x) - first_col;
  for (int row = first_row; row < end_row; ++row) {
    const Uint8* indices = static_cast<const Uint8*>(glyphs.pixels) +
                           static_cast<std::size_t>(row) * glyphs.pitch + first_col;
    std::uint32_t* out =
        target.pixels.data() + static_cast<std::size_t>(y + row) * target.width + (x + first_col);
    put_glyph_row(indices, out, columns, pixel);
  }
}

// The screens draw the same few texts on every frame; rendering them anew each
// time would cost more than all the picture copies of a frame together. The
// most recent renderings are kept, bounded, and like the fonts never freed at
// exit.
const SDL_Surface* rendered_text(TTF_Font* font, int height, const std::string& utf8) {
  constexpr std::size_t KEPT_RENDERINGS = 32;
  struct Rendering {
    TTF_Font* font;
    int height;
    std::string utf8;
    SDL_Surface* glyphs;
  };
  static auto* const renderings = new std::deque<Rendering>;
  for (const Rendering& r : *renderings) {
    if (r.font == font && r.height == height && r.utf8 == utf8) return r.glyphs;
  }
  // Solid rendering is SDL_ttf's one without anti-aliasing: index 0 is the background.
  SDL_Surface* glyphs = TTF_RenderUTF8_Solid(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return nullptr;
  if (renderings->size() == KEPT_RENDERINGS) {
    SDL_FreeSurface(renderings->front().glyphs);
    renderings->pop_front();
  }
  renderings->push_back({font, height, utf8, glyphs});
  return glyphs;
}

}  // namespace

int draw_glyphs(Picture& target, int x, int y, const char* text) {
  std::lock_guard fonts(fonts_lock());
  TTF_Font* font = target_font(target);
  if (!font) return 0;
  const int cell = std::max(target.font_height, 1);
  const SDL_Surface* glyphs = rendered_text(font, cell, gbk_to_utf8(text));
  if (!glyphs) return 0;
  if (target.text_background_mode == OPAQUE) {
    fill_box(target, x, y, glyphs->w, cell, pixel_of_colour(target.text_background));
  }
  put_glyphs(target, x, y, cell, *glyphs, pixel_of_colour(target.text_colour));
  return glyphs->w;
}

int glyphs_width(const Picture& target, const char* text) {
  std::lock_guard fonts(fonts_lock());
  TTF_Font* font = target_font(target);
  if (!font) return 0;
  int width = 0;
  TTF_SizeUTF8(font, gbk_to_utf8(text).c_str(), &width, nullptr);
  return width;
}

void prepare_glyphs(int height, const char* face, const char* text) {
  // Detached, and holding only the fonts' lock: drawing pictures meanwhile
  // never waits for it. Like the fonts, what it readies is never freed.
  std::thread([height, face = std::string(face), text = std::string(text)] {
    {
      std::lock_guard fonts(fonts_lock());
      if (TTF_Font* font = font_for(face, height)) rendered_text(font, height, gbk_to_utf8(text));
    }
    // SDL keeps an error per thread (an empty text is one), which it frees
    // only for threads of its own making.
    SDL_TLSCleanup();
  }).detach();
}
