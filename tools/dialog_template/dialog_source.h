// The readable source of a dialog template, such as assets/help_dialog.dlg:
// a `dialog` line and its fields, then a `control` line and its fields for
// each control in order. A field is a line of its name and value; `#` starts
// a comment; texts are UTF-8 in double quotes, with \n, \" and \\.
//
//   dialog                                   control
//     style    WS_POPUP | DS_SETFONT           class    Static
//     exstyle  0                               id       -1
//     position 0 0                             style    WS_CHILD | SS_BITMAP
//     size     214 173                         exstyle  0
//     menu     none                            position 7 26
//     class    standard                        size     200 140
//     caption  "帮助"                          text     resource 102
//     font     10 "System"
//
// Every field is required but font, which goes with DS_SETFONT. Styles are
// flag names joined by `|`, or 0: WS_ and DS_ for the dialog, WS_ and its
// class's own (SS_ for Static, BS_ for Button) for a control, WS_EX_ for the
// extended style. A menu is none, `resource N` or a quoted name; the dialog's
// class standard or a quoted name; a control's class Button, Edit, Static,
// ListBox, ScrollBar, ComboBox or a quoted name; its text quoted or
// `resource N`; an id -1 or 0…65535.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/dialogs/dialog_template.h"

struct DialogSourceError {
  int line;  // from 1
  std::string message;
};

// The template the source describes, or the first fault in it.
std::variant<DialogTemplate, DialogSourceError> read_dialog_source(std::string_view source);
