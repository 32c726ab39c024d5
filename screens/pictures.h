// The fifteen process-wide pictures: fourteen decoded from the program's
// resources at start-up, and the off-screen frame the puzzle screen is
// composed in.
#pragma once

#include "platform/graphics.h"

extern Picture BORDER;
extern Picture EMPTY;
extern Picture CC;
extern Picture GY;
extern Picture ZF;
extern Picture ZY;
extern Picture MC;
extern Picture HZ;
extern Picture BING;
extern Picture frame;
extern Picture GAMEITF;
extern Picture MENU;
extern Picture ABTGAME;
extern Picture MAPMENU;
extern Picture WIN;

// Decodes the fourteen resource pictures, each at its image's own size.
void load_pictures();
