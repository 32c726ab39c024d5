// Takes the README's screenshots of the real game: starts it on a private
// Xvfb, plays with the pointer through XTest as a player would and writes
// what the screen shows as PNGs. `readme_screenshots DIRECTORY` writes
//
//   main-menu.png   the first screen
//   puzzle.png      the first level after four moves
//   help.png        the help dialog open over that level
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/desktop/game_under_test.h"
#include "tests/desktop/png_file.h"
#include "tests/desktop/x_desktop.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

class Session {
 public:
  Session() {
    game_ = start(game_executable(), server_.display_name());
    std::optional<Window> found = wait_for_window_titled(display(), TITLE, WINDOW_TIMEOUT);
    if (!found) fail("the game's window did not appear: " + describe(game_->wait_for_end({})));
    window_ = *found;
  }

  Display* display() { return desktop_.get(); }
  Window window() const { return window_; }

  void wait_to_show(const Image& expected, const std::string& what) {
    if (!wait_for_image(display(), window_, expected, SCREEN_CHANNEL_TOLERANCE,
                        SCREEN_PIXELS_ALLOWED_OFF, SCREEN_TIMEOUT)
             .matched) {
      fail("the game does not show " + what);
    }
  }

  Image screen() {
    std::optional<Image> shown = capture(display(), window_);
    if (!shown) fail("cannot capture the game's window");
    return *shown;
  }

  // Drags the piece on board cell (col, row), interior cells counted from 1,
  // one cell down, and waits for the screen to change.
  void move_down(int col, int row) {
    const Image before = screen();
    const int x = 50 * col + 25;
    const int y = 50 * row + 25;
    press_button(display(), window_, x, y);
    move_pointer(display(), window_, x, y + 20);
    release_button(display(), window_, x, y + 40);
    if (!eventually([&] { return pixels_off(screen(), before, SCREEN_CHANNEL_TOLERANCE) > 0; },
                    SCREEN_TIMEOUT)) {
      fail("the piece on column " + std::to_string(col) + ", row " + std::to_string(row) +
           " did not move");
    }
  }

 private:
  PrivateXServer server_;
  Connection desktop_ = connect(server_.display_name());
  std::unique_ptr<Program> game_;
  Window window_ = 0;
};

void write(const std::filesystem::path& file, const Image& image) {
  if (!png_file::write(file.string(), image)) fail("cannot write " + file.string());
  std::printf("%s (%dx%d)\n", file.c_str(), image.width, image.height);
}

void take_screenshots(const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  Session game;

  game.wait_to_show(menu_picture(), "the main menu");
  write(directory / "main-menu.png", game.screen());

  click(game.display(), game.window(), 250, 150);  // 开始游戏
  game.wait_to_show(picture("MAPMENU"), "the choice of levels");
  click(game.display(), game.window(), 65, 75);  // 第1关
  game.wait_to_show(puzzle_screen(1), "the first level");
  // Two soldiers step down into the free cells, then 曹操 and 关羽 follow.
  game.move_down(2, 4);
  game.move_down(3, 4);
  game.move_down(2, 2);
  game.move_down(2, 1);
  write(directory / "puzzle.png", game.screen());

  click(game.display(), game.window(), 450, 175);  // 游戏帮助
  std::optional<Window> help = wait_for_window_titled(game.display(), HELP_TITLE, WINDOW_TIMEOUT);
  if (!help) fail("the help dialog did not open");
  // The dialog is drawn once its picture shows where the dialog puts it.
  const Image help_shown = help_picture();
  const bool drawn = eventually(
      [&] {
        std::optional<Rect> place = placement(game.display(), *help);
        if (!place) return false;
        std::optional<Image> part = capture_screen(
            game.display(), {place->x + 14, place->y + 52, help_shown.width, help_shown.height});
        return part && pixels_off(*part, help_shown, SCREEN_CHANNEL_TOLERANCE) == 0;
      },
      SCREEN_TIMEOUT);
  if (!drawn) fail("the help dialog does not show its picture");
  std::optional<Rect> place = placement(game.display(), game.window());
  std::optional<Image> shown = place ? capture_screen(game.display(), *place) : std::nullopt;
  if (!shown) fail("cannot capture the screen");
  write(directory / "help.png", *shown);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  try {
    take_screenshots(argv[1]);
  } catch (const std::exception& error) {
    // The X server and the game end with the session that failed.
    std::fprintf(stderr, "readme_screenshots: %s\n", error.what());
    return 1;
  }
  return 0;
}
