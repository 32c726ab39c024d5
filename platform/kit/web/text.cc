// Text on Pictures through the browser's own text drawing: GBK decoded,
// the face named by CSS families that stand for the same face on every
// system, and the glyphs' coverage cut, so text comes without
// anti-aliasing in the target's text colour.
#include "platform/kit/back_end.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kit/picture.h"

namespace {

// 宋体 and 楷体 by the names Windows, macOS and Debian's faces give them,
// then any serif face; no face is downloaded.
const char SONG_FAMILIES[] =
    "SimSun, \"Songti SC\", \"Noto Serif CJK SC\", \"AR PL UMing CN\", serif";
const char KAI_FAMILIES[] = "KaiTi, \"Kaiti SC\", \"AR PL UKai CN\", serif";

std::string css_families(const std::string& gbk_face) {
  if (gbk_face == "\xcb\xce\xcc\xe5") return SONG_FAMILIES;  // 宋体
  if (gbk_face == "\xbf\xac\xcc\xe5") return KAI_FAMILIES;   // 楷体
  std::string family = gbk_to_utf8(gbk_face);
  family.erase(std::remove(family.begin(), family.end(), '"'), family.end());
  return "\"" + family + "\", " + SONG_FAMILIES;
}

// The font is sized so that its character cell, ascent and descent, is as
// high as it can be without exceeding the height asked for. Browsers hint
// glyphs, round metrics and use a face's own bitmaps at a device pixel ratio
// of 1 only, so what they draw at the text's own size changes with the
// screen it is shown on: the metrics are taken at 1000 pixels, and the
// glyphs drawn as outlines, at least 300 pixels high, and scaled down here,
// which comes out the same at every ratio. Its settings are kept by the page
// for each family and height.
// clang-format off
EM_JS(int, measure_text_width, (const char* utf8, const char* families, int height), {
  // A canvas off the page: an OffscreenCanvas where the browser has one.
  Module.vennorkCanvas = Module.vennorkCanvas || ((width, height) =>
      typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(width, height)
          : Object.assign(document.createElement('canvas'), {width, height}));
  const fonts = Module.vennorkFonts || (Module.vennorkFonts = new Map());
  const key = UTF8ToString(families) + '|' + height;
  let font = fonts.get(key);
  const context = Module.vennorkTextContext ||
                  (Module.vennorkTextContext = Module.vennorkCanvas(1, 1).getContext('2d'));
  if (!font) {
    context.font = '1000px ' + UTF8ToString(families);
    // A browser that cannot say a face's ascent and descent takes the em.
    const probe = context.measureText('\u56fd');
    const cell = (probe.fontBoundingBoxAscent + probe.fontBoundingBoxDescent) || 1000;
    const ascent = probe.fontBoundingBoxAscent || 880;
    const size = Math.floor(height * 1000 / cell * 100) / 100;
    const scale = Math.ceil(300 / size);
    context.font = size * scale + 'px ' + UTF8ToString(families);
    font = {css: context.font, scale, ascent: Math.round(ascent * size / 1000 * scale)};
    fonts.set(key, font);
  }
  context.font = font.css;
  Module.vennorkFont = font;
  return Math.round(context.measureText(UTF8ToString(utf8)).width / font.scale);
});
// clang-format on

// One byte a pixel, 1 where the glyphs cover at least three eighths of the
// pixel, which keeps a face's thinnest strokes; uses the font
// measure_text_width last chose. A text too wide for one canvas at the
// drawing scale is drawn in pieces.
// clang-format off
EM_JS(void, render_text_coverage, (const char* utf8, int width, int height, std::uint8_t* out), {
  const font = Module.vennorkFont;
  const scale = font.scale;
  const text = UTF8ToString(utf8);
  const piece = Math.max(1, Math.floor(16384 / scale));
  const threshold = 255 * scale * scale * 3 / 8;
  for (let left = 0; left < width; left += piece) {
    const columns = Math.min(piece, width - left);
    const context = Module.vennorkCanvas(columns * scale, height * scale).getContext('2d');
    context.font = font.css;
    context.fillStyle = '#fff';
    context.fillText(text, -left * scale, font.ascent);
    const rgba = context.getImageData(0, 0, columns * scale, height * scale).data;
    const stride = columns * scale * 4;
    const sums = new Float64Array(columns);
    for (let row = 0; row < height; ++row) {
      sums.fill(0);
      for (let line = row * scale; line < (row + 1) * scale; ++line) {
        let at = line * stride + 3;
        for (let col = 0; col < columns; ++col) {
          let sum = 0;
          for (let i = 0; i < scale; ++i, at += 4) sum += rgba[at];
          sums[col] += sum;
        }
      }
      for (let col = 0; col < columns; ++col) {
        HEAPU8[out + row * width + left + col] = sums[col] >= threshold ? 1 : 0;
      }
    }
  }
});
// clang-format on

struct Rendering {
  std::string families;
  int height;
  std::string utf8;
  int width;
  std::vector<std::uint8_t> coverage;
};

// The screens draw the same few texts on every frame: the most recent
// renderings are kept, bounded.
const Rendering& rendered_text(const std::string& families, int height, const std::string& utf8) {
  constexpr std::size_t KEPT_RENDERINGS = 32;
  static auto* const renderings = new std::deque<Rendering>;
  for (const Rendering& r : *renderings) {
    if (r.height == height && r.utf8 == utf8 && r.families == families) return r;
  }
  Rendering r{families, height, utf8, 0, {}};
  r.width = std::max(measure_text_width(utf8.c_str(), families.c_str(), height), 0);
  r.coverage.assign(static_cast<std::size_t>(r.width) * height, 0);
  if (r.width > 0) render_text_coverage(utf8.c_str(), r.width, height, r.coverage.data());
  if (renderings->size() == KEPT_RENDERINGS) renderings->pop_front();
  renderings->push_back(std::move(r));
  return renderings->back();
}

std::uint32_t pixel_of_colour(std::uint32_t bbggrr) {
  return (bbggrr & 0x0000FF) << 16 | (bbggrr & 0x00FF00) | (bbggrr & 0xFF0000) >> 16;
}

void put_text(Picture& target, int x, int y, const Rendering& text, bool opaque,
              std::uint32_t background, std::uint32_t colour) {
  for (int row = std::max(0, -y); row < std::min(text.height, target.height - y); ++row) {
    for (int col = std::max(0, -x); col < std::min(text.width, target.width - x); ++col) {
      std::uint32_t& out =
          target.pixels[static_cast<std::size_t>(y + row) * target.width + x + col];
      if (text.coverage[static_cast<std::size_t>(row) * text.width + col] != 0) {
        out = colour;
      } else if (opaque) {
        out = background;
      }
    }
  }
}

}  // namespace

int draw_glyphs(Picture& target, int x, int y, const char* text) {
  const int height = std::max(target.font_height, 1);
  const Rendering& rendering =
      rendered_text(css_families(target.font_face), height, gbk_to_utf8(text));
  put_text(target, x, y, rendering, target.text_background_mode == OPAQUE,
           pixel_of_colour(target.text_background), pixel_of_colour(target.text_colour));
  return rendering.width;
}

int glyphs_width(const Picture& target, const char* text) {
  return measure_text_width(gbk_to_utf8(text).c_str(), css_families(target.font_face).c_str(),
                            std::max(target.font_height, 1));
}

// The page has one thread, the game's, and the browser loads a face at its
// first use: there is nothing to ready in the background.
void prepare_glyphs(int /*height*/, const char* /*face*/, const char* /*text*/) {}
