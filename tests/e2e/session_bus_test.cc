// A desktop without a D-Bus session bus, where libdbus would start one
// through dbus-launch for any program that asks for the bus: the game needs
// none, so its start writes nothing under HOME and leaves no process behind.
#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"
#include "tests/e2e/shown_images.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace std::string_literals;

using namespace x_desktop;
using namespace game_under_test;

// The processes whose environment holds this variable exactly, by /proc.
std::vector<pid_t> processes_with(const std::string& variable) {
  // Children inherit the environment, so a variable with a value used nowhere else marks a program
  // and what it launches, even after the program itself has ended.
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Processes are the entries named by digits alone; others, such as "self", are passed over and
    // never reach stoi.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream environ_file(entry.path() / "environ", std::ios::binary);
    // A process that has just ended, or whose environment may not be read, gives an empty string
    // and so no match.
    const std::string environment((std::istreambuf_iterator<char>(environ_file)),
                                  std::istreambuf_iterator<char>());
    // The zero byte that ends each variable is part of the search, so HOME=/tmp/a does not match
    // HOME=/tmp/ab.
    if (("\0" + environment).find("\0" + variable + "\0"s) != std::string::npos) {
      found.push_back(std::stoi(name));
    }
  }
  return found;
}

std::vector<std::string> everything_under(const std::filesystem::path& directory) {
  std::vector<std::string> paths;
  // Directories are listed as well as files, so even an empty directory left behind counts as
  // something written.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    paths.push_back(entry.path().string());
  }
  return paths;
}

TEST(NoSessionBus, StartWritesNothingUnderHomeAndLeavesNoProcess) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/dbus-launch"))
      << "no dbus-launch: the desktop would offer no bus to start (tools/setup.sh installs it)";
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  const ScratchDir home;
  const std::string home_variable = "HOME=" + home.path().string();
  Surroundings surroundings;
  surroundings.environment = {{"HOME", home.path().string()},
                              {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                              {"XDG_RUNTIME_DIR", std::nullopt}};

  std::unique_ptr<Program> game = start(game_executable(), server.display_name(), surroundings);
  std::optional<Window> window = wait_for_window_titled(desktop.get(), TITLE, WINDOW_TIMEOUT);
  ASSERT_TRUE(window.has_value()) << "the game " << describe(game->wait_for_end(milliseconds{0}));
  EXPECT_TRUE(window_shows(desktop.get(), *window, menu_picture()));
  request_close(desktop.get(), *window);
  // The game has to be gone before the processes are searched, since it carries the marked HOME
  // too and would be counted as left over.
  EXPECT_TRUE(exited_with(game->wait_for_end(EXIT_TIMEOUT), 0));

  const std::vector<pid_t> left = processes_with(home_variable);
  EXPECT_TRUE(left.empty()) << left.size() << " processes of the game's start outlived it";
  // The check above does not end the test, so leftovers are killed even when it fails and do not
  // outlive the run.
  for (pid_t pid : left) kill(pid, SIGKILL);
  const std::vector<std::string> written = everything_under(home.path());
  EXPECT_TRUE(written.empty()) << "written under HOME: " << (written.empty() ? "" : written[0]);
}

}  // namespace
