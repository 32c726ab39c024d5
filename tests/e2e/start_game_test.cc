// tools/start_game.sh, the step of tools/play.sh that builds the game and
// starts it, run on this build directory: the player gets the game's window
// on the main menu, with the levels' directory as the working directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"
#include "tests/e2e/shown_images.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;

// The script first brings the build up to date, which is quick when the
// tests' own build has just finished but may take a configure run.
constexpr milliseconds BUILD_AND_WINDOW_TIMEOUT{240000};

std::filesystem::path process_link(pid_t pid, const char* name) {
  return std::filesystem::read_symlink(std::filesystem::path("/proc") / std::to_string(pid) / name);
}

TEST(StartGame, BuildsAndStartsTheGameFromTheRepositoryTopOnTheMainMenu) {
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  // Started from elsewhere: the script finds the repository's top itself.
  Program script(START_GAME_SCRIPT, BUILD_DIRECTORY, server.display_name(), {BUILD_DIRECTORY});

  std::optional<Window> window =
      wait_for_window_titled(desktop.get(), TITLE, BUILD_AND_WINDOW_TIMEOUT);
  ASSERT_TRUE(window.has_value()) << "the script "
                                  << describe(script.wait_for_end(milliseconds{0}));
  // The script has become the game, so closing the window ends it.
  EXPECT_TRUE(std::filesystem::equivalent(process_link(script.pid(), "exe"), game_executable()));
  EXPECT_TRUE(std::filesystem::equivalent(process_link(script.pid(), "cwd"), GAME_DIRECTORY));

  EXPECT_TRUE(window_shows(desktop.get(), *window, menu_picture())) << "MENU";

  request_close(desktop.get(), *window);
  ProgramEnd end = script.wait_for_end(EXIT_TIMEOUT);
  EXPECT_TRUE(exited_with(end, 0)) << "the game " << describe(end);
}

}  // namespace
