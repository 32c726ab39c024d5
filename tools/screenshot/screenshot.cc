// Composes the puzzle screen of a level off-screen, exactly as the game draws
// it, and writes it as a PPM image: `screenshot LEVEL OUT.ppm`, run from the
// directory that holds 关卡/.
#include <cstdio>
#include <cstdlib>

#include "platform/kit/graphics.h"
#include "puzzle/board.h"
#include "puzzle/level_file.h"
#include "screens/game_screen.h"
#include "screens/pictures.h"
#include "tests/support/ppm_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s LEVEL OUT.ppm\n", argv[0]);
    return 2;
  }
  load_pictures();
  game_state.CurrentLevel = std::atoi(argv[1]);
  load_level(game_state.CurrentLevel);
  draw_game_screen();

  if (!write_ppm(argv[2], frame.width, frame.height, frame.pixels)) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
