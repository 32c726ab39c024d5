// The modal help dialog that the puzzle screen's help button opens.
#pragma once

#include "platform/win32api/win32_dialog.h"

constexpr int HELP_DIALOG_ID = 103;
constexpr int HELP_BITMAP_ID = 102;
constexpr int IDC_CLOSE_HELP = 1001;

// Runs the help dialog over the game window; returns once the player has
// closed it with its button.
void show_help_dialog();

INT_PTR help_dialog_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
