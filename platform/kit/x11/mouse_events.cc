/*
 * Turns one SDL event into at most one window message. Motion replaces the caller's button mask
 * with SDL's own state, while a press or release edits one bit of it. The message is then built
 * from the updated mask, so events must be passed in the order they came.
 */
#include "platform/kit/x11/mouse_events.h"

#include <algorithm>

#include "platform/kit/mouse.h"

namespace {

std::optional<MouseButton> game_button(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::LEFT;
    case SDL_BUTTON_RIGHT:
      return MouseButton::RIGHT;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::MIDDLE;
    default:
      return std::nullopt;
  }
}

MouseMessage message_at(std::uint32_t message, Sint32 x, Sint32 y, Uint16 modifiers,
                        Uint32 buttons_held) {
  return MouseMessage{
      .message = message,
      .x = x,
      .y = y,
      .ctrl = (modifiers & KMOD_CTRL) != 0,
      .shift = (modifiers & KMOD_SHIFT) != 0,
      .left = (buttons_held & SDL_BUTTON_LMASK) != 0,
      .middle = (buttons_held & SDL_BUTTON_MMASK) != 0,
      .right = (buttons_held & SDL_BUTTON_RMASK) != 0,
  };
}

}  // namespace

std::optional<MouseMessage> mouse_message_from_sdl(const SDL_Event& event, Uint16 modifiers,
                                                   Uint32& buttons_held) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      buttons_held = event.motion.state;
      return message_at(WM_MOUSEMOVE, event.motion.x, event.motion.y, modifiers, buttons_held);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
      // The mask changes before the button is looked up, so even a button without a message is
      // tracked. A press therefore reports its own button as held, and a release does not.
      if (pressed) {
        buttons_held |= SDL_BUTTON(event.button.button);
      } else {
        buttons_held &= ~SDL_BUTTON(event.button.button);
      }
      const std::optional<MouseButton> button = game_button(event.button.button);
      if (!button) return std::nullopt;
      const ButtonMessages messages = messages_of_button(*button);
      // SDL counts quick presses at nearly the same spot; every second one is a double-click.
      const std::uint32_t message = !pressed                       ? messages.up
                                    : event.button.clicks % 2 == 0 ? messages.double_click
                                                                   : messages.down;
      return message_at(message, event.button.x, event.button.y, modifiers, buttons_held);
    }
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports the opposite sign, which is undone here.
      const int away =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (away == 0) return std::nullopt;
      MouseMessage turn = message_at(WM_MOUSEWHEEL, event.wheel.mouseX, event.wheel.mouseY,
                                     modifiers, buttons_held);
      // One notch is 120, so 3 notches give 360. The result is held to a signed 16-bit range, as
      // in Win32's wheel messages: 300 notches would be 36000 and become 32767.
      turn.wheel = static_cast<int>(std::clamp(away * 120L, -32768L, 32767L));
      return turn;
    }
    default:
      return std::nullopt;
  }
}
