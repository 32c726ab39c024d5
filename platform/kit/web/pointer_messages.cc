#include "platform/kit/web/pointer_messages.h"

#include <cmath>
#include <cstdint>

namespace {

struct ButtonMessages {
  std::uint32_t down;
  std::uint32_t up;
  std::uint32_t double_click;
};

std::optional<ButtonMessages> messages_of(int button) {
  switch (button) {
    case 0:
      return ButtonMessages{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
    case 1:
      return ButtonMessages{WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
    case 2:
      return ButtonMessages{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    default:
      return std::nullopt;
  }
}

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
  constexpr int half = DOUBLE_CLICK_SQUARE / 2;
  return history.pressed_before && history.button == input.button &&
         input.time_ms - history.time_ms <= DOUBLE_CLICK_MS &&
         std::abs(input.x - history.x) <= half && std::abs(input.y - history.y) <= half;
}

std::uint32_t press_message(const PointerInput& input, const ButtonMessages& messages,
                            PointerHistory& history) {
  if (makes_double_click(input, history)) {
    history.pressed_before = false;
    return messages.double_click;
  }
  history = {true, input.button, input.time_ms, input.x, input.y};
  return messages.down;
}

}  // namespace

std::optional<MouseEvent> mouse_event_from_pointer(const PointerInput& input, int area_width,
                                                   int area_height, PointerHistory& history) {
  if (!input.primary) return std::nullopt;
  if (input.x < 0 || input.y < 0 || input.x >= area_width || input.y >= area_height) {
    return std::nullopt;
  }
  MouseEvent event{};
  event.ctrl = input.ctrl;
  event.shift = input.shift;
  event.left = (input.buttons & 1) != 0;
  event.right = (input.buttons & 2) != 0;
  event.middle = (input.buttons & 4) != 0;
  event.x = static_cast<std::int16_t>(input.x);
  event.y = static_cast<std::int16_t>(input.y);
  if (input.kind == PointerInput::WHEEL) {
    if (input.wheel_notches == 0) return std::nullopt;
    event.message = WM_MOUSEWHEEL;
    event.wheel = static_cast<std::int16_t>(input.wheel_notches * 120);
    return event;
  }
  PointerInput::Kind kind = input.kind;
  // A chord: the DOM reports a second button's press or release as a move.
  if (kind == PointerInput::MOVE && input.button >= 0) {
    kind = (input.buttons & button_bit(input.button)) != 0 ? PointerInput::DOWN : PointerInput::UP;
  }
  if (kind == PointerInput::MOVE) {
    event.message = WM_MOUSEMOVE;
    return event;
  }
  const std::optional<ButtonMessages> messages = messages_of(input.button);
  if (!messages) return std::nullopt;
  event.message =
      kind == PointerInput::DOWN ? press_message(input, *messages, history) : messages->up;
  return event;
}
