// Text on Pictures through GDI: GBK converted to UTF-16 with code page 936,
// glyphs drawn by TextOutW without anti-aliasing into a DIB section that holds
// a copy of the pixels beneath, which then go back into the Picture.
#include "platform/kit/back_end.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/kit/picture.h"
#include "platform/kit/win32/gbk.h"

// After the kit's headers: windows.h defines the same mode names as macros.
#include <windows.h>

namespace {

const std::wstring SONG_FACE = L"\u5b8b\u4f53";  // 宋体

int CALLBACK note_face_found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// Whether GDI knows the face by that name, itself or as a substitute.
bool face_exists(HDC dc, const std::wstring& face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  EnumFontFamiliesExW(dc, &wanted, note_face_found, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// Fonts are made once for each face and height and kept for the whole run.
// Callers hold the kit lock.
HFONT font_for(HDC dc, const std::string& gbk_face, int height) {
  static auto* const fonts = new std::map<std::pair<std::string, int>, HFONT>;
  const auto key = std::make_pair(gbk_face, height);
  auto found = fonts->find(key);
  if (found != fonts->end()) return found->second;
  std::wstring face = gbk_to_utf16(gbk_face);
  if (!face_exists(dc, face)) face = SONG_FACE;
  // A positive height asks for the character cell's height, as the kit means it.
  HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, face.c_str());
  return fonts->emplace(key, font).first->second;
}

// One memory DC for all text, its DIB section grown as texts need.
// Callers hold the kit lock.
struct TextCanvas {
  HDC dc = nullptr;
  HBITMAP dib = nullptr;
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
};

TextCanvas& canvas() {
  static auto* const the_canvas = [] {
    auto* made = new TextCanvas;
    made->dc = CreateCompatibleDC(nullptr);
    return made;
  }();
  return *the_canvas;
}

bool fit_canvas(TextCanvas& c, int width, int height) {
  if (width <= c.width && height <= c.height && c.dib) return true;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = std::max(width, c.width);
  info.bmiHeader.biHeight = -std::max(height, c.height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(c.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib) return false;
  SelectObject(c.dc, dib);
  if (c.dib) DeleteObject(c.dib);
  c.dib = dib;
  c.bits = static_cast<std::uint32_t*>(bits);
  c.width = info.bmiHeader.biWidth;
  c.height = -info.bmiHeader.biHeight;
  return true;
}

HDC dc_for(const Picture& target) {
  HDC dc = canvas().dc;
  SelectObject(dc, font_for(dc, target.font_face, std::max(target.font_height, 1)));
  return dc;
}

SIZE extent_of(HDC dc, const std::wstring& text) {
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

// Copies a box between the target and the canvas's top-left corner, clipped
// to the target.
void copy_box(Picture& target, int x, int y, int width, int height, bool to_canvas) {
  TextCanvas& c = canvas();
  for (int row = std::max(0, -y); row < height && y + row < target.height; ++row) {
    for (int col = std::max(0, -x); col < width && x + col < target.width; ++col) {
      std::uint32_t& picture_pixel =
          target.pixels[static_cast<std::size_t>(y + row) * target.width + (x + col)];
      std::uint32_t& canvas_pixel = c.bits[static_cast<std::size_t>(row) * c.width + col];
      if (to_canvas) {
        canvas_pixel = picture_pixel;
      } else {
        picture_pixel = canvas_pixel & 0x00FFFFFF;
      }
    }
  }
}

}  // namespace

int draw_glyphs(Picture& target, int x, int y, const char* text) {
  const std::wstring wide = gbk_to_utf16(text);
  HDC dc = dc_for(target);
  const SIZE extent = extent_of(dc, wide);
  const int cell = std::max(target.font_height, 1);
  const int height = std::max<int>(extent.cy, cell);
  if (extent.cx <= 0 || !fit_canvas(canvas(), extent.cx, height)) return 0;
  copy_box(target, x, y, extent.cx, height, true);
  SetTextColor(dc, target.text_colour);
  SetBkColor(dc, target.text_background);
  SetBkMode(dc, target.text_background_mode == OPAQUE ? OPAQUE : TRANSPARENT);
  TextOutW(dc, 0, 0, wide.c_str(), static_cast<int>(wide.size()));
  GdiFlush();
  // Only the character cell comes back, as on the other back end.
  copy_box(target, x, y, extent.cx, cell, false);
  return extent.cx;
}

int glyphs_width(const Picture& target, const char* text) {
  return extent_of(dc_for(target), gbk_to_utf16(text)).cx;
}

// GDI makes a font when a DC first selects it, from the system's own font
// mapper, which every program shares and which has long started: there is
// nothing worth readying ahead.
void prepare_glyphs(int /*height*/, const char* /*face*/, const char* /*text*/) {}
