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

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s LEVEL OUT.ppm\n", argv[0]);
    return 2;
  }
  load_pictures();
  game_state.CurrentLevel = std::atoi(argv[1]);
  load_level(game_state.CurrentLevel);
  draw_game_screen();

  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) {
    std::perror(argv[2]);
    return 1;
  }
  std::fprintf(out, "P6\n%d %d\n255\n", frame.width, frame.height);
  for (std::uint32_t p : frame.pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                  static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
