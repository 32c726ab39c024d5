// Platform layer only: SDL's mouse events as the game's window messages.
#pragma once

#include <SDL2/SDL.h>

#include <optional>

#include "platform/kit/internal/mouse_messages.h"

// The message for an SDL event, or nothing: not a mouse event, a sideways
// wheel turn or a button the game has no message for. modifiers is SDL's key
// modifier state; buttons_held (SDL_BUTTON_*MASK bits) carries the buttons
// held from one event to the next and is brought up to date by this one,
// wherever the event happened.
std::optional<MouseMessage> mouse_message_from_sdl(const SDL_Event& event, Uint16 modifiers,
                                                   Uint32& buttons_held);
