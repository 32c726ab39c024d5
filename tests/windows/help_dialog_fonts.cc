// The help dialog as the Windows build runs it, looked at from inside, for
// the end-to-end tests of the Windows game: help_dialog_fonts MODE, with the
// game's resources linked in.
//   report     runs dialog 103 through the game's dialog call and, once it
//              has opened, writes on stderr the ANSI code page ("code-page
//              N"), its client size ("client W H") and for each control that
//              draws a text "control ID MISSING_IN_DIALOG_FONT MISSING_IN_ITS_FONT
//              SAME_FONT" (characters without a glyph, line breaks aside; 1
//              when the control draws with the dialog's own font), then ends it.
//   as-before  runs it straight through the system's dialog call, every
//              control with the template's font, until its button is pressed.
// Exits 0, or 1 on a bad argument or when the dialog cannot be run.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

// The game's dialog call (platform/win32api/win32/win32_dialog.cc).
namespace wide_dialog_calls {
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                        LPARAM init_param);
}

namespace {

constexpr int HELP_DIALOG_ID = 103;
constexpr int CLOSE_BUTTON_ID = 1001;
constexpr UINT REPORT = WM_APP;

int missing_glyphs(HWND window, HFONT font, const std::wstring& text) {
  std::wstring drawn;
  std::copy_if(text.begin(), text.end(), std::back_inserter(drawn),
               [](wchar_t c) { return c >= L' '; });
  if (drawn.empty()) return 0;
  std::vector<WORD> glyphs(drawn.size());
  HDC dc = GetDC(window);
  const HGDIOBJ before = SelectObject(dc, font);
  const DWORD done = GetGlyphIndicesW(dc, drawn.c_str(), static_cast<int>(drawn.size()),
                                      glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, before);
  ReleaseDC(window, dc);
  if (done == GDI_ERROR) return static_cast<int>(drawn.size());
  return static_cast<int>(std::count(glyphs.begin(), glyphs.end(), WORD{0xFFFF}));
}

void report(HWND dialog) {
  std::fprintf(stderr, "code-page %u\n", GetACP());
  RECT client = {};
  GetClientRect(dialog, &client);
  std::fprintf(stderr, "client %ld %ld\n", client.right - client.left, client.bottom - client.top);
  const auto dialog_font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
       control = GetWindow(control, GW_HWNDNEXT)) {
    const LONG type = GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK;
    wchar_t class_name[16] = {};
    GetClassNameW(control, class_name, 16);
    if (lstrcmpiW(class_name, L"Static") == 0 && type == SS_BITMAP) continue;
    std::wstring text(GetWindowTextLengthW(control) + 1, L'\0');
    text.resize(GetWindowTextW(control, text.data(), static_cast<int>(text.size())));
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    std::fprintf(stderr, "control %d %d %d %d\n", static_cast<short>(GetDlgCtrlID(control)),
                 missing_glyphs(control, dialog_font, text),
                 missing_glyphs(control, font ? font : dialog_font, text),
                 font == nullptr || font == dialog_font ? 1 : 0);
  }
  std::fflush(stderr);
}

INT_PTR CALLBACK reporting_procedure(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      PostMessageW(dialog, REPORT, 0, 0);
      return TRUE;
    case REPORT:
      report(dialog);
      EndDialog(dialog, IDOK);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK closing_procedure(HWND dialog, UINT message, WPARAM, LPARAM lparam) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND &&
      reinterpret_cast<HWND>(lparam) == GetDlgItem(dialog, CLOSE_BUTTON_ID)) {
    EndDialog(dialog, IDOK);
  }
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  const HINSTANCE program = GetModuleHandleW(nullptr);
  const auto dialog_name = MAKEINTRESOURCEA(HELP_DIALOG_ID);
  if (argc == 2 && std::strcmp(argv[1], "report") == 0) {
    return wide_dialog_calls::DialogBoxParamA(program, dialog_name, nullptr, reporting_procedure,
                                              0) == IDOK
               ? 0
               : 1;
  }
  if (argc == 2 && std::strcmp(argv[1], "as-before") == 0) {
    return DialogBoxParamW(program, MAKEINTRESOURCEW(HELP_DIALOG_ID), nullptr, closing_procedure,
                           0) == IDOK
               ? 0
               : 1;
  }
  std::fputs("usage: help_dialog_fonts report|as-before\n", stderr);
  return 1;
}
