// Platform layer only: a dialog's client area drawn in the classic look: the face colour, static
// texts in the Song face, bitmaps at their own size, raised push buttons.
#pragma once

#include <vector>

#include "platform/dialogs/dialog_controls.h"
#include "platform/kit/picture.h"

// How the dialog's controls look at a moment: the control with the keyboard
// focus (drawn as the default button with a focus rectangle when it is a
// push button) and the one held down, each -1 for none.
struct DialogFace {
  int focused = -1;
  int pushed = -1;
};

constexpr std::uint32_t DIALOG_FACE_COLOUR = 0x00D4D0C8;  // 0x00RRGGBB, as Pictures hold them
// Texts are drawn in 宋体 at this height whatever font the template names
// (see assets/help_dialog.dlg): the height of the base unit down.
constexpr int DIALOG_TEXT_HEIGHT = 16;

// Makes target the dialog's client area, plan.client_width × client_height.
void draw_dialog(Picture& target, const DialogWindowPlan& plan, const DialogFace& face);
