// Our stand-ins for the Win32 dialog calls: a modal dialog built from a
// DIALOG resource of the program and run by our own dialog manager.
#pragma once

#include "platform/win32api/win32.h"

#ifdef _WIN32
// On Windows the system's own calls and its dialog manager, declared as its
// headers declare them, so that the game never includes windows.h.
extern "C" {
__declspec(dllimport) HINSTANCE __stdcall GetModuleHandleA(LPCSTR name);
__declspec(dllimport) HWND __stdcall GetDlgItem(HWND dialog, int id);
__declspec(dllimport) BOOL __stdcall EndDialog(HWND dialog, INT_PTR result);
}

// The dialog runs as a Unicode dialog: the ANSI one has the template's UTF-16
// caption and texts pass through the system's ANSI code page, where they come
// out as question marks unless that is 936. The game names its template by
// number, which both calls take alike. Where the template's font cannot draw
// the controls' texts (a Western System font), those controls are given the
// same font in 宋体 when the dialog opens; the dialog's size is not changed.
// Ours, in a namespace of its own as win32.h's window calls are
// (win32api/win32/win32_dialog.cc).
namespace wide_dialog_calls {
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                        LPARAM init_param);
}  // namespace wide_dialog_calls
using wide_dialog_calls::DialogBoxParamA;
#else
// The program's own module when name is nullptr: the one that carries its
// resources. nullptr for any other name.
HINSTANCE GetModuleHandleA(LPCSTR name);

// Runs the dialog of that template from the module's resources modally over
// owner, which stays disabled meanwhile, and returns the value the dialog
// procedure gave EndDialog; -1 at once when the template is missing or
// cannot be read.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                        LPARAM init_param);

// The dialog's control with that id, or 0.
HWND GetDlgItem(HWND dialog, int id);

// Ends the modal dialog once its procedure returns; DialogBoxParamA returns result.
BOOL EndDialog(HWND dialog, INT_PTR result);
#endif
