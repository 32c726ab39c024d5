#include "tests/e2e/game_under_test.h"

#include "platform/graphics.h"

namespace game_under_test {

x_desktop::Image menu_picture() {
  Picture menu;
  load_resource_picture(&menu, "IMAGE", "MENU", 0, 0, false);
  return x_desktop::Image{menu.width, menu.height, menu.pixels};
}

std::string game_executable() { return GAME_EXECUTABLE; }

std::string drawing_game_executable() { return DRAWING_GAME_EXECUTABLE; }

std::unique_ptr<x_desktop::Program> start(const std::string& executable,
                                          const std::string& display_name) {
  return std::make_unique<x_desktop::Program>(executable, GAME_DIRECTORY, display_name);
}

}  // namespace game_under_test
