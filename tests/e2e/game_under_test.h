// The game as its end-to-end tests and the whole-game benchmark see it from
// the desktop: its title, its first screen, where it is built and how it is
// started.
#pragma once

#include <memory>
#include <string>

#include "tests/e2e/x_desktop.h"

namespace game_under_test {

using x_desktop::milliseconds;

// The window title as a desktop shows it, in UTF-8.
inline const std::string TITLE = "Vennork——Tasmir编写";

// The game copies its decoded pictures unchanged onto a 24-bit window, so a
// screen shown differs from its picture only through the display: allow a
// little in each channel and a few stray pixels, no more.
constexpr int SCREEN_CHANNEL_TOLERANCE = 8;
constexpr long SCREEN_PIXELS_ALLOWED_OFF = 10;

// Bounds on every wait, generous for a loaded machine and the sanitizer build.
constexpr milliseconds WINDOW_TIMEOUT{20000};
constexpr milliseconds SCREEN_TIMEOUT{20000};
constexpr milliseconds EXIT_TIMEOUT{20000};

// The first screen's picture, decoded from the game's own resources the way
// the game decodes it.
x_desktop::Image menu_picture();
// Any of the game's pictures by name, decoded the same way.
x_desktop::Image picture(const char* name);
// The puzzle screen of a shipped level at its start, composed by the game's
// own drawing code.
x_desktop::Image puzzle_screen(int level);

// The help dialog's caption as a desktop shows it, and its picture (bitmap
// resource 102) as the dialog shows it.
inline const std::string HELP_TITLE = "Vennork游戏帮助";
x_desktop::Image help_picture();

// The game executable, and the test build of it that draws the puzzle screen
// without pause.
std::string game_executable();
std::string drawing_game_executable();

// Starts one of them on the display with the repository top, which holds the
// level files, as its working directory.
std::unique_ptr<x_desktop::Program> start(const std::string& executable,
                                          const std::string& display_name);

}  // namespace game_under_test
