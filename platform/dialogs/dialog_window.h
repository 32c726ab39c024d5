// The contract of the dialog manager's back ends: the window of a modal
// dialog, owned by the game window, which each back end makes its own way
// and whose input it hands the game thread, which runs the dialog. Every
// function here is called by the game thread alone.
#pragma once

#include <string>

#include "platform/kit/picture.h"
#include "platform/kit/window.h"

enum class DialogKey { ENTER, SPACE, ESCAPE, TAB, ALT_F4 };

// What the player did to the dialog window.
struct DialogInput {
  enum Kind { KEY_DOWN, KEY_UP, LEFT_DOWN, LEFT_UP, POINTER_MOVE, CLOSE_REQUEST };
  Kind kind = CLOSE_REQUEST;
  DialogKey key = DialogKey::ENTER;  // for the keys
  int x = 0;                         // client pixels, for the pointer
  int y = 0;
};

// A hidden window titled utf8_title whose client area of width×height pixels
// lies over the game window's drawing area, from its top-left corner. 0 when
// the game window is not open or no window can be made.
WindowHandle open_dialog_window(const std::string& utf8_title, int width, int height);

// Shows the window with content as its client area and gives it the keyboard
// focus, which it keeps from the game window while it is open.
void show_dialog_window(WindowHandle dialog, const Picture& content);

// Replaces what the window shows.
void paint_dialog_window(WindowHandle dialog, const Picture& content);

// The next input of the window, waiting until there is one.
DialogInput next_dialog_input(WindowHandle dialog);

// Destroys the window and gives the focus back to the game window.
void close_dialog_window(WindowHandle dialog);

// While disabled, as under a modal dialog, the game window takes no input
// and ignores its close box; what came meanwhile is not acted on later.
void set_dialog_owner_enabled(bool enabled);
