// The fifteen process-wide pictures: fourteen decoded from the program's
// resources, and the off-screen frame the puzzle screen is composed in,
// which takes the window's size when a level is first composed. The
// ten the puzzle screen composes from are decoded once and kept; the four
// that a screen of its own shows whole (the window's size) stay compressed
// in the program until that screen shows them, and are let go once drawn,
// the window keeping their pixels.
#pragma once

#include "platform/kit/graphics.h"

// The one list of the pictures, in the order they are constructed; the exit
// clean-up releases them in the reverse order. A resource picture's name is
// its resource's and its file's (assets/NAME.jpg) too, its first number its
// place in the order start-up decodes them in, then its width and height as
// the screens draw it. The build embeds the resource pictures it reads from
// this list (assets/CMakeLists.txt, which stops at an entry it cannot read),
// assets/render.py renders them at those sizes and the tests check the files
// and the decoded pictures against it: a picture added here needs no second
// list kept in step.
#define VENNORK_PICTURES(RESOURCE_PICTURE, FRAME_PICTURE) \
  RESOURCE_PICTURE(BORDER, 2, 50, 50)                     \
  RESOURCE_PICTURE(EMPTY, 0, 50, 50)                      \
  RESOURCE_PICTURE(CC, 3, 100, 100)                       \
  RESOURCE_PICTURE(GY, 4, 100, 50)                        \
  RESOURCE_PICTURE(ZF, 5, 50, 100)                        \
  RESOURCE_PICTURE(ZY, 6, 50, 100)                        \
  RESOURCE_PICTURE(MC, 7, 50, 100)                        \
  RESOURCE_PICTURE(HZ, 8, 50, 100)                        \
  RESOURCE_PICTURE(BING, 1, 50, 50)                       \
  FRAME_PICTURE(frame)                                    \
  RESOURCE_PICTURE(GAMEITF, 9, 200, 350)                  \
  RESOURCE_PICTURE(MENU, 10, 500, 350)                    \
  RESOURCE_PICTURE(ABTGAME, 12, 500, 350)                 \
  RESOURCE_PICTURE(MAPMENU, 11, 500, 350)                 \
  RESOURCE_PICTURE(WIN, 13, 500, 350)

#define VENNORK_DECLARE_RESOURCE_PICTURE(name, load_place, width, height) extern Picture name;
#define VENNORK_DECLARE_FRAME_PICTURE(name) extern Picture name;
VENNORK_PICTURES(VENNORK_DECLARE_RESOURCE_PICTURE, VENNORK_DECLARE_FRAME_PICTURE)
#undef VENNORK_DECLARE_RESOURCE_PICTURE
#undef VENNORK_DECLARE_FRAME_PICTURE

// Returns once the ten pictures the puzzle screen composes from are decoded,
// each at its image's own size in the catalogue's order: decodes them unless
// that has begun, and then waits for it to end. At once when they are.
void load_pictures();
// Decodes them on a thread of its own, returning at once, unless that has
// begun; the first screen starts it once it shows.
void start_loading_pictures();

// Decodes one of the four pictures shown whole on a screen of their own
// (MENU, MAPMENU, ABTGAME, WIN), unless it is decoded already.
void load_screen_picture(Picture* picture);
// Draws that picture whole onto the window, decoding it first if needed,
// then empties it: the window holds what it showed.
void show_screen_picture(Picture* picture);
