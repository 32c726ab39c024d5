// Platform layer only: the page's pointer events (mouse, pen and touch) as
// the desktop's mouse messages. Pure C++, so its rules are tested anywhere.
#pragma once

#include <optional>

#include "platform/kit/internal/mouse_messages.h"

// One pointer event as the page reports it, its place already in drawing
// area pixels.
struct PointerInput {
  enum Kind { DOWN, MOVE, UP, WHEEL };
  Kind kind = MOVE;
  bool primary = true;  // the mouse, the pen, or the first finger down
  int button = -1;      // the DOM's: 0 main, 1 middle, 2 secondary, -1 for none
  int buttons = 0;      // held after the event: 1 main, 2 secondary, 4 middle
  int x = 0;
  int y = 0;
  double time_ms = 0;
  bool ctrl = false;
  bool shift = false;
  int wheel_notches = 0;  // for WHEEL: positive away from the player
};

// What is kept from one press to the next to tell a double-click.
struct PointerHistory {
  bool pressed_before = false;
  int button = -1;
  double time_ms = 0;
  int x = 0;
  int y = 0;
};

// A second press of the same button within this time and within the square
// of this side centred on the first press makes a double-click, as the
// system's defaults do on Windows.
constexpr double DOUBLE_CLICK_MS = 500;
constexpr int DOUBLE_CLICK_SQUARE = 4;

// The message for the event, or nothing: a second finger, or a button the
// game has no message for. A press that makes a double-click reports the
// button's double-click message, and the press after it starts afresh. A
// button pressed or released while another is held comes as a MOVE whose
// button says which one changed.
std::optional<MouseMessage> mouse_message_from_pointer(const PointerInput& input,
                                                       PointerHistory& history);
