// Platform layer only: a Picture shown in one of the kit's windows (the game
// window, a dialog's), on the window thread.
#pragma once

#include <SDL2/SDL.h>

#include <mutex>
#include <string>

#include "platform/kit/picture.h"

// Shows the whole picture at the window's top-left, through the window's SDL
// surface or, where SDL makes none for the display's pixel format (30-bit
// colour), through Xlib in the window's own visual. The picture is read under
// picture_lock when one is given, and only while it is read. False when it
// cannot be shown.
bool paint_window(SDL_Window* window, const Picture& picture, std::recursive_mutex* picture_lock);

// True when the window's visual shows colours as they are asked for
// (TrueColor, or DirectColor with the ramp SDL gives it). Otherwise its depth
// and class in *visual ("8-bit PseudoColor"), for the player to hear why
// nothing can be shown: a palette's colours the game has no way to choose.
bool shows_true_colour(SDL_Window* window, std::string* visual);
