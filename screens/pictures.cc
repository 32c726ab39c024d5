#include "screens/pictures.h"

// Constructed in this order before the game starts and released by the exit
// clean-up in the reverse order; only frame has a size of its own.
Picture BORDER;
Picture EMPTY;
Picture CC;
Picture GY;
Picture ZF;
Picture ZY;
Picture MC;
Picture HZ;
Picture BING;
Picture frame(500, 350);
Picture GAMEITF;
Picture MENU;
Picture ABTGAME;
Picture MAPMENU;
Picture WIN;

void load_pictures() {
  struct NamedPicture {
    Picture* picture;
    const char* name;
  };
  const NamedPicture pictures[] = {
      {&EMPTY, "EMPTY"}, {&BING, "BING"}, {&BORDER, "BORDER"},   {&CC, "CC"},
      {&GY, "GY"},       {&ZF, "ZF"},     {&ZY, "ZY"},           {&MC, "MC"},
      {&HZ, "HZ"},       {&GAMEITF, "GAMEITF"}, {&MENU, "MENU"}, {&MAPMENU, "MAPMENU"},
      {&ABTGAME, "ABTGAME"}, {&WIN, "WIN"},
  };
  for (const NamedPicture& p : pictures) load_resource_picture(p.picture, "IMAGE", p.name, 0, 0, false);
}
