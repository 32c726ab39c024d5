// The fifteen process-wide pictures: fourteen decoded from the program's
// resources at start-up, and the off-screen frame the puzzle screen is
// composed in.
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

// Decodes the fourteen resource pictures, each at its image's own size.
void load_pictures();
