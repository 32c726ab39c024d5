// Platform layer only: SDL's mouse events as the game's window messages.
#pragma once

#include <SDL2/SDL.h>

#include <optional>

#include "platform/kit/mouse.h"

// The MouseEvent for an SDL event over a drawing area of area_width×area_height
// pixels, or nothing: not a mouse event, outside the drawing area, a sideways
// wheel turn or a button the game has no message for. modifiers is SDL's key
// modifier state; buttons_held (SDL_BUTTON_*MASK bits) carries the buttons
// held from one event to the next and is brought up to date by this one.
std::optional<MouseEvent> mouse_event_from_sdl(const SDL_Event& event, int area_width,
                                               int area_height, Uint16 modifiers,
                                               Uint32& buttons_held);
