// The game's screens. Each screen's loop returns the one to run next.
#pragma once

enum Screen {
  SCREEN_MAIN_MENU,
  SCREEN_LEVEL_SELECT,
  SCREEN_ABOUT,
  SCREEN_GAME,
};
