#include "platform/kit/x11/mouse_events.h"

#include <algorithm>

namespace {

struct ButtonMessages {
  std::uint32_t down;
  std::uint32_t up;
  std::uint32_t double_click;
};

std::optional<ButtonMessages> messages_of_button(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return ButtonMessages{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
    case SDL_BUTTON_RIGHT:
      return ButtonMessages{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    case SDL_BUTTON_MIDDLE:
      return ButtonMessages{WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
    default:
      return std::nullopt;
  }
}

std::optional<MouseEvent> message_at(std::uint32_t message, Sint32 x, Sint32 y, int area_width,
                                     int area_height, Uint16 modifiers, Uint32 buttons_held) {
  // Without a capture the window sees nothing outside its drawing area; X's
  // implicit grab would still deliver a release there, so it is dropped.
  if (x < 0 || y < 0 || x >= area_width || y >= area_height) return std::nullopt;
  return MouseEvent{
      .message = message,
      .ctrl = (modifiers & KMOD_CTRL) != 0,
      .shift = (modifiers & KMOD_SHIFT) != 0,
      .left = (buttons_held & SDL_BUTTON_LMASK) != 0,
      .middle = (buttons_held & SDL_BUTTON_MMASK) != 0,
      .right = (buttons_held & SDL_BUTTON_RMASK) != 0,
      .x = static_cast<std::int16_t>(x),
      .y = static_cast<std::int16_t>(y),
      .wheel = 0,
  };
}

}  // namespace

std::optional<MouseEvent> mouse_event_from_sdl(const SDL_Event& event, int area_width,
                                               int area_height, Uint16 modifiers,
                                               Uint32& buttons_held) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      buttons_held = event.motion.state;
      return message_at(WM_MOUSEMOVE, event.motion.x, event.motion.y, area_width, area_height,
                        modifiers, buttons_held);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
      if (pressed) {
        buttons_held |= SDL_BUTTON(event.button.button);
      } else {
        buttons_held &= ~SDL_BUTTON(event.button.button);
      }
      const std::optional<ButtonMessages> messages = messages_of_button(event.button.button);
      if (!messages) return std::nullopt;
      // SDL counts quick presses at nearly the same spot; every second one is a double-click.
      const std::uint32_t message = !pressed                       ? messages->up
                                    : event.button.clicks % 2 == 0 ? messages->double_click
                                                                   : messages->down;
      return message_at(message, event.button.x, event.button.y, area_width, area_height, modifiers,
                        buttons_held);
    }
    case SDL_MOUSEWHEEL: {
      const int away =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (away == 0) return std::nullopt;
      std::optional<MouseEvent> turn =
          message_at(WM_MOUSEWHEEL, event.wheel.mouseX, event.wheel.mouseY, area_width, area_height,
                     modifiers, buttons_held);
      if (turn) turn->wheel = static_cast<std::int16_t>(std::clamp(away * 120L, -32768L, 32767L));
      return turn;
    }
    default:
      return std::nullopt;
  }
}
