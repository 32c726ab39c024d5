/*
 * Turns a back end's mouse input into the game's events: messages_of_button picks a button's
 * codes, and queue_mouse_message filters by position, narrows the values and hands the event to
 * append_mouse_event.
 */
#include "platform/kit/internal/mouse_messages.h"

#include <algorithm>

#include "platform/kit/internal/draw_target.h"
#include "platform/kit/mouse.h"
#include "platform/kit/picture.h"

ButtonMessages messages_of_button(MouseButton button) {
  switch (button) {
    case MouseButton::LEFT:
      return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
    case MouseButton::MIDDLE:
      return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
    case MouseButton::RIGHT:
      return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
  }
  // Reached only by a value outside the enumerators, which counts as the left button.
  return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
}

bool queue_mouse_message(const MouseMessage& message) {
  // The drawing area's size is set once, before the window takes any input.
  const Picture& area = window_content();
  // While the content is still 0×0 this drops every message.
  if (message.x < 0 || message.y < 0 || message.x >= area.width || message.y >= area.height) {
    return false;
  }
  // The wheel is clamped before narrowing: 40000 becomes 32767, where a bare cast would give
  // -25536.
  return append_mouse_event(MouseEvent{
      .message = message.message,
      .ctrl = message.ctrl,
      .shift = message.shift,
      .left = message.left,
      .middle = message.middle,
      .right = message.right,
      .x = static_cast<std::int16_t>(message.x),
      .y = static_cast<std::int16_t>(message.y),
      .wheel = static_cast<std::int16_t>(std::clamp(message.wheel, -32768, 32767)),
  });
}
