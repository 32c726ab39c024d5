// The fifteen process-wide pictures: fourteen decoded from the program's
// resources at start-up, and the off-screen frame the puzzle screen is
// composed in.
#pragma once

#include "platform/kit/graphics.h"

// The one list of the pictures, in the order they are constructed; the exit
// clean-up releases them in the reverse order. A resource picture's name is
// its resource's too, and its number its place in the order start-up decodes
// them in. The build embeds the resource pictures it reads from this list
// (assets/CMakeLists.txt), so that a picture added here travels in the
// executable with no second list to keep in step.
#define VENNORK_PICTURES(RESOURCE_PICTURE, FRAME_PICTURE) \
  RESOURCE_PICTURE(BORDER, 2)                             \
  RESOURCE_PICTURE(EMPTY, 0)                              \
  RESOURCE_PICTURE(CC, 3)                                 \
  RESOURCE_PICTURE(GY, 4)                                 \
  RESOURCE_PICTURE(ZF, 5)                                 \
  RESOURCE_PICTURE(ZY, 6)                                 \
  RESOURCE_PICTURE(MC, 7)                                 \
  RESOURCE_PICTURE(HZ, 8)                                 \
  RESOURCE_PICTURE(BING, 1)                               \
  FRAME_PICTURE(frame)                                    \
  RESOURCE_PICTURE(GAMEITF, 9)                            \
  RESOURCE_PICTURE(MENU, 10)                              \
  RESOURCE_PICTURE(ABTGAME, 12)                           \
  RESOURCE_PICTURE(MAPMENU, 11)                           \
  RESOURCE_PICTURE(WIN, 13)

#define VENNORK_DECLARE_RESOURCE_PICTURE(name, load_place) extern Picture name;
#define VENNORK_DECLARE_FRAME_PICTURE(name) extern Picture name;
VENNORK_PICTURES(VENNORK_DECLARE_RESOURCE_PICTURE, VENNORK_DECLARE_FRAME_PICTURE)
#undef VENNORK_DECLARE_RESOURCE_PICTURE
#undef VENNORK_DECLARE_FRAME_PICTURE

// Decodes the fourteen resource pictures, each at its image's own size.
void load_pictures();
