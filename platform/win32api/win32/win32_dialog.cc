// The help dialog on Windows, run by the system's dialog manager as a Unicode
// dialog. Its template asks for 10-point System, which carries the Chinese
// glyphs only on a Chinese system; elsewhere it is a Western raster face, and
// no Chinese face is linked to it. So when the dialog opens, a control whose
// text that font cannot draw is given the same font in 宋体 with the GB2312
// character set; the dialog's base units were fixed from its own font as it
// was made, so its size and its picture's place stay. Where the font draws
// them nothing changes. This file includes windows.h and so not
// win32_dialog.h; the definition matches its declaration (the linker holds it
// to it).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

namespace {

// The one dialog open at a time, as the game opens it: its own procedure and
// the font made for its controls, if one was.
DLGPROC game_procedure = nullptr;
HFONT chinese_font = nullptr;

std::wstring text_of(HWND window) {
  std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
  text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
  return text;
}

// A picture static's text names its picture: it draws none.
bool draws_text(HWND control) {
  wchar_t class_name[16] = {};
  GetClassNameW(control, class_name, 16);
  if (lstrcmpiW(class_name, L"Static") != 0) return true;
  const LONG type = GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK;
  return type != SS_BITMAP && type != SS_ICON && type != SS_ENHMETAFILE;
}

// Whether the font selected into dc has a glyph for every character of text
// that is drawn (line breaks are not).
bool has_every_glyph(HDC dc, const std::wstring& text) {
  std::wstring drawn;
  std::copy_if(text.begin(), text.end(), std::back_inserter(drawn),
               [](wchar_t c) { return c >= L' '; });
  if (drawn.empty()) return true;
  std::vector<WORD> glyphs(drawn.size());
  if (GetGlyphIndicesW(dc, drawn.c_str(), static_cast<int>(drawn.size()), glyphs.data(),
                       GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) {
    return false;
  }
  return std::find(glyphs.begin(), glyphs.end(), WORD{0xFFFF}) == glyphs.end();
}

void give_controls_glyphs(HWND dialog) {
  const auto dialog_font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  if (dialog_font == nullptr) return;
  std::vector<HWND> lacking;
  HDC dc = GetDC(dialog);
  const HGDIOBJ before = SelectObject(dc, dialog_font);
  if (GetTextCharset(dc) != GB2312_CHARSET) {
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
      if (draws_text(control) && !has_every_glyph(dc, text_of(control))) lacking.push_back(control);
    }
  }
  SelectObject(dc, before);
  ReleaseDC(dialog, dc);
  if (lacking.empty()) return;

  LOGFONTW face = {};
  if (GetObjectW(dialog_font, sizeof face, &face) == 0) return;
  face.lfCharSet = GB2312_CHARSET;
  lstrcpynW(face.lfFaceName, L"宋体", LF_FACESIZE);
  chinese_font = CreateFontIndirectW(&face);
  if (chinese_font == nullptr) return;
  for (HWND control : lacking) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(chinese_font), FALSE);
  }
}

INT_PTR CALLBACK dialog_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) give_controls_glyphs(dialog);
  return game_procedure(dialog, message, wparam, lparam);
}

}  // namespace

namespace wide_dialog_calls {

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                        LPARAM init_param) {
  game_procedure = procedure;
  const INT_PTR result = DialogBoxParamW(instance, reinterpret_cast<LPCWSTR>(template_name), owner,
                                         dialog_procedure, init_param);
  // The dialog and its controls are gone: nothing draws with the font any more.
  if (chinese_font != nullptr) DeleteObject(std::exchange(chinese_font, nullptr));
  return result;
}

}  // namespace wide_dialog_calls
