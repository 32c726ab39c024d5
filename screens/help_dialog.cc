#include "screens/help_dialog.h"

void show_help_dialog() {
  // The result is IDOK once the player has closed the dialog, or -1 when it
  // could not be shown; either way the puzzle screen goes on.
  DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(HELP_DIALOG_ID),
                  graphics_window_handle(), help_dialog_proc, 0);
}

INT_PTR help_dialog_proc(HWND window, UINT message, WPARAM /*wParam*/, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // The dialog manager then puts the focus on the first tab stop, the button.
      return TRUE;
    case WM_COMMAND:
      // Only the button's own handle counts: Esc and a close request come as
      // IDCANCEL without a handle and leave the dialog open.
      if (lParam == (LPARAM)GetDlgItem(window, IDC_CLOSE_HELP)) EndDialog(window, IDOK);
      return FALSE;
    default:
      return FALSE;
  }
}
