// Platform layer only: a Picture shown in one of the kit's windows (the game
// window, a dialog's), on the window thread.
#pragma once

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

#include <mutex>
#include <optional>
#include <string>

#include "platform/kit/internal/draw_target.h"
#include "platform/kit/picture.h"

// The part of the picture to show, asked for under the picture's lock as the
// picture is read; an empty one shows nothing.
using PaintArea = ContentArea (*)();

// Shows the picture at the window's top-left, the whole of it or, given an
// area, that part, through the window's SDL surface or, where SDL makes none
// for the display's pixel format (30-bit colour), through Xlib in the
// window's own visual. The picture is read under picture_lock when one is
// given, and only while it is read. False when it cannot be shown.
bool paint_window(SDL_Window* window, const Picture& picture, std::recursive_mutex* picture_lock,
                  PaintArea area = nullptr);

// A window a Picture's pixels are put on as they are (see paint_window), by
// any thread once Xlib is safe for threads, without the window thread.
struct DirectWindow;
// The window thread finds it for a window and the picture it shows, once:
// never freed. Nothing where the window's visual lays pixels out otherwise.
const DirectWindow* direct_window(SDL_Window* window, const Picture& picture);
// Puts that part of the picture on the window; the caller holds the lock
// that guards the picture's pixels.
void put_on_direct_window(const DirectWindow& window, const Picture& picture, ContentArea area);

// Makes the picture the window's background, which the X server keeps and
// shows by itself wherever the window is exposed, so that the process holds no
// copy of it. Only where the visual keeps 8 bits a channel (24- and 30-bit
// colour), so that it shows exactly what paint_window would; false otherwise,
// or when it cannot be shown, and then nothing is changed.
bool paint_window_background(SDL_Window* window, const Picture& picture);

// True when the window's visual shows colours as they are asked for
// (TrueColor, or DirectColor with the ramp SDL gives it). Otherwise its depth
// and class in *visual ("8-bit PseudoColor"), for the player to hear why
// nothing can be shown: a palette's colours the game has no way to choose.
bool shows_true_colour(SDL_Window* window, std::string* visual);

// The window's attributes as the server gave them when first asked, which
// painting keeps (window thread only): a second use costs no round trip.
std::optional<XWindowAttributes> kept_window_attributes(SDL_Window* window);
