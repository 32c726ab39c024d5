// What the Windows build draws, for the end-to-end tests of the Windows game
// to expect on screen: the pictures as the Windows Imaging Component decodes
// them and the puzzle screens as the game's drawing composes them with GDI's
// glyphs. Run from the directory that holds the level files:
//   windows_screens OUT_DIR [NAME LEVEL CELLS]...
// writes each resource picture as OUT_DIR/PICTURE.ppm and, for each triple,
// the puzzle screen of LEVEL with the board of those 20 cell letters as
// OUT_DIR/NAME.ppm (binary PPM). Exits 1 on a bad argument or write.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "puzzle/board.h"
#include "puzzle/level_file.h"
#include "screens/game_screen.h"
#include "screens/pictures.h"
#include "tests/support/ppm_file.h"

namespace {

bool write_picture(const std::string& file, const Picture& picture) {
  return write_ppm(file, picture.width, picture.height, picture.pixels);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (argc - 2) % 3 != 0) {
    std::fputs("usage: windows_screens OUT_DIR [NAME LEVEL CELLS]...\n", stderr);
    return 1;
  }
  const std::string out_dir = std::string(argv[1]) + "/";
  load_pictures();
  bool written = true;
// The four a screen shows whole are decoded only when asked for.
#define VENNORK_WRITE_RESOURCE_PICTURE(name, load_place, width, height) \
  load_screen_picture(&name);                                           \
  written = write_picture(out_dir + #name ".ppm", name) && written;
#define VENNORK_SKIP_FRAME_PICTURE(name)
  VENNORK_PICTURES(VENNORK_WRITE_RESOURCE_PICTURE, VENNORK_SKIP_FRAME_PICTURE)
#undef VENNORK_WRITE_RESOURCE_PICTURE
#undef VENNORK_SKIP_FRAME_PICTURE
  for (int k = 2; k + 2 < argc; k += 3) {
    const std::string cells = argv[k + 2];
    if (cells.size() != LEVEL_CELL_COUNT) return 1;
    game_state.CurrentLevel = std::atoi(argv[k + 1]);
    load_level(game_state.CurrentLevel);
    game_state.Board = board_from_cells(cells);
    draw_game_screen();
    written = write_picture(out_dir + argv[k] + ".ppm", frame) && written;
  }
  return written ? 0 : 1;
}
