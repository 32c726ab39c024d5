// Platform layer only: what the dialog manager makes of the player's input to a dialog: the
// messages it sends the dialog procedure and how the controls look meanwhile.
#pragma once

#include <vector>

#include "platform/dialogs/dialog_controls.h"
#include "platform/dialogs/dialog_drawing.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/kit/win32_types.h"

// A message for the dialog procedure; its lParam is the handle of the
// control of that index, or 0 for -1.
struct DialogMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  int control = -1;
  friend bool operator==(const DialogMessage&, const DialogMessage&) = default;
};

// The state of a running dialog between two inputs.
struct DialogRun {
  DialogFace face;
  bool left_held_on_button = false;  // the push began on the focused button
  bool space_held = false;
};

// The control that WM_INITDIALOG returning TRUE gives the focus: the first
// with a tab stop, or -1.
int first_tab_stop(const DialogWindowPlan& plan);

// Takes one input: updates run and returns the messages to send, in order.
// A click on a push button (left press and release both on it), Space
// released on the focused push button and Enter each give WM_COMMAND with the
// button's id and handle; Enter with no button focused gives IDOK without a
// handle; Esc gives IDCANCEL without a handle; a close request and Alt+F4
// give WM_CLOSE, which the dialog's default handling turns into IDCANCEL.
std::vector<DialogMessage> respond_to_input(const DialogWindowPlan& plan, DialogRun& run,
                                            const DialogInput& input);
