// The game's real start-up followed by the puzzle screen of level 1 drawn
// again and again: the end-to-end tests close its window while drawing is
// under way.
#include "puzzle/board.h"
#include "puzzle/level_file.h"
#include "screens/game_screen.h"
#include "screens/pictures.h"
#include "screens/startup.h"

int main() {
  start_up();
  load_pictures();
  game_state.CurrentLevel = 1;
  load_level(1);
  for (;;) draw_game_screen();
}
