/*
 * Runs the screens one after another without end, each one's return value choosing the next.
 */
#include "screens/screen_flow.h"

#include "puzzle/board.h"
#include "screens/game_screen.h"
#include "screens/menus.h"

Screen run_screen(Screen screen) {
  switch (screen) {
    case SCREEN_MAIN_MENU:
      return run_main_menu();
    case SCREEN_LEVEL_SELECT:
      return run_level_select();
    case SCREEN_ABOUT:
      return run_about_screen();
    case SCREEN_GAME:
      // The level choice sets CurrentLevel before it returns SCREEN_GAME: button index 2 arrives
      // here as level 3.
      return run_game_screen(game_state.CurrentLevel);
  }
  // Only a value outside the four screens comes here.
  return SCREEN_MAIN_MENU;
}

void run_screen_flow(Screen first) {
  for (Screen current = first;;) current = run_screen(current);
}
