// Platform layer only: a dialog's controls as the dialog manager makes them from its template:
// the kinds it knows, their places in pixels, their texts and bitmaps.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/dialog_layout.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/kit/picture.h"

enum class ControlKind { STATIC_TEXT, STATIC_BITMAP, PUSH_BUTTON };

struct DialogControl {
  ControlKind kind = ControlKind::STATIC_TEXT;
  int id = 0;  // the template's 16-bit id, sign-extended: 0xFFFF is -1
  bool tab_stop = false;
  bool centred = false;  // a static text's lines are centred in its box
  PixelRect place;
  std::string text;                 // UTF-8
  std::shared_ptr<Picture> bitmap;  // a bitmap static's picture
};

struct DialogWindowPlan {
  std::string caption;  // UTF-8
  int client_width = 0;
  int client_height = 0;
  std::vector<DialogControl> controls;  // in template order
};

// Control styles the dialog manager reads.
constexpr std::uint32_t WS_TABSTOP = 0x00010000;
constexpr std::uint32_t SS_TYPE_MASK = 0x1F;
constexpr std::uint32_t SS_CENTER = 0x01;
constexpr std::uint32_t SS_BITMAP = 0x0E;
constexpr std::uint32_t BS_TYPE_MASK = 0x0F;
constexpr std::uint32_t BS_PUSHBUTTON = 0x00;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x01;

// The window and controls the template asks for, with each bitmap static's
// bitmap read from the program's BITMAP resources. Nothing when a control is
// of a kind the dialog manager cannot make, or names a bitmap that is missing
// or cannot be read.
std::optional<DialogWindowPlan> plan_dialog(const DialogTemplate& dialog);

std::string utf16_to_utf8(const std::u16string& text);
