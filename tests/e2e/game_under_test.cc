/*
 * Builds the expected pictures in the test's own process and starts the game's executables in
 * processes of their own. Single pictures are decoded straight from the resources, while a puzzle
 * screen goes through the global game_state and frame that the game's drawing code shares. Each
 * call for a puzzle screen therefore overwrites the level and frame left by the one before.
 */
#include "tests/e2e/game_under_test.h"

#include "platform/dialog_bitmap.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "puzzle/board.h"
#include "puzzle/level_file.h"
#include "screens/game_screen.h"
#include "screens/pictures.h"
#include "tests/support/scratch_dir.h"

namespace game_under_test {

x_desktop::Image picture(const char* name) {
  Picture decoded;
  load_resource_picture(&decoded, "IMAGE", name, 0, 0, false);
  return x_desktop::Image{decoded.width, decoded.height, decoded.pixels};
}

x_desktop::Image menu_picture() { return picture("MENU"); }

x_desktop::Image puzzle_screen(int level) {
  load_pictures();
  {
    // Only the level load needs GAME_DIRECTORY; the block ends before drawing.
    WorkingDirectory levels(GAME_DIRECTORY);
    game_state.CurrentLevel = level;
    load_level(level);
  }
  draw_game_screen();
  return x_desktop::Image{frame.width, frame.height, frame.pixels};
}

x_desktop::Image help_picture() {
  Picture decoded;
  const Resource* bitmap = find_resource("BITMAP", "#102");
  // Without the resource, decoded stays as constructed.
  if (bitmap) decode_dib(&decoded, bitmap->data, bitmap->size);
  return x_desktop::Image{decoded.width, decoded.height, decoded.pixels};
}

std::string game_executable() { return GAME_EXECUTABLE; }

std::string drawing_game_executable() { return DRAWING_GAME_EXECUTABLE; }

std::unique_ptr<x_desktop::Program> start(const std::string& executable,
                                          const std::string& display_name) {
  return std::make_unique<x_desktop::Program>(executable, GAME_DIRECTORY, display_name);
}

}  // namespace game_under_test
