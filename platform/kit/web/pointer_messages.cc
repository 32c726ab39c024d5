/*
 * Turns one pointer event of the page into at most one desktop mouse message. Position, modifier
 * keys and held buttons are copied first, then wheel, plain move and button changes part ways. The
 * caller owns the press history, which only a press with a game button reads or changes.
 */
#include "platform/kit/web/pointer_messages.h"

#include <cmath>
#include <cstdint>

#include "platform/kit/mouse.h"

namespace {

std::optional<MouseButton> game_button(int button) {
  switch (button) {
    case 0:
      return MouseButton::LEFT;
    case 1:
      return MouseButton::MIDDLE;
    case 2:
      return MouseButton::RIGHT;
    default:
      return std::nullopt;
  }
}

// The DOM numbers buttons and their held bits differently: middle is button 1 but bit 4, secondary
// is button 2 but bit 2, so shifting 1 by the button would swap them.
int button_bit(int button) {
  switch (button) {
    case 0:
      return 1;
    case 1:
      return 4;
    case 2:
      return 2;
    default:
      return 0;
  }
}

bool makes_double_click(const PointerInput& input, const PointerHistory& history) {
  // Half of 4 is 2, so after a press at x 100, one from 98 to 102 still counts.
  constexpr int half = DOUBLE_CLICK_SQUARE / 2;
  return history.pressed_before && history.button == input.button &&
         input.time_ms - history.time_ms <= DOUBLE_CLICK_MS &&
         std::abs(input.x - history.x) <= half && std::abs(input.y - history.y) <= half;
}

std::uint32_t press_message(const PointerInput& input, const ButtonMessages& messages,
                            PointerHistory& history) {
  if (makes_double_click(input, history)) {
    // Forgetting the pair makes a quick third press a plain down.
    history.pressed_before = false;
    return messages.double_click;
  }
  history = {true, input.button, input.time_ms, input.x, input.y};
  return messages.down;
}

}  // namespace

std::optional<MouseMessage> mouse_message_from_pointer(const PointerInput& input,
                                                       PointerHistory& history) {
  if (!input.primary) return std::nullopt;
  MouseMessage event{.x = input.x,
                     .y = input.y,
                     .ctrl = input.ctrl,
                     .shift = input.shift,
                     .left = (input.buttons & 1) != 0,
                     .middle = (input.buttons & 4) != 0,
                     .right = (input.buttons & 2) != 0};
  if (input.kind == PointerInput::WHEEL) {
    if (input.wheel_notches == 0) return std::nullopt;
    event.message = WM_MOUSEWHEEL;
    event.wheel = input.wheel_notches * 120;
    return event;
  }
  PointerInput::Kind kind = input.kind;
  // A chord: the DOM reports a second button's press or release as a move.
  if (kind == PointerInput::MOVE && input.button >= 0) {
    // With main held, pressing secondary gives buttons 3, and 3 & 2 is set: DOWN. Releasing it
    // leaves 1: UP.
    kind = (input.buttons & button_bit(input.button)) != 0 ? PointerInput::DOWN : PointerInput::UP;
  }
  if (kind == PointerInput::MOVE) {
    event.message = WM_MOUSEMOVE;
    return event;
  }
  const std::optional<MouseButton> button = game_button(input.button);
  if (!button) return std::nullopt;
  const ButtonMessages messages = messages_of_button(*button);
  event.message =
      kind == PointerInput::DOWN ? press_message(input, messages, history) : messages.up;
  return event;
}
