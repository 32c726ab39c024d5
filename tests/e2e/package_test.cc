// The Debian package as a player gets it: unpacked anywhere with dpkg-deb,
// it holds the game where Debian keeps games, names what it needs, and its
// launcher, started from any working directory, brings up the game on its
// main menu with the levels it carries.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/game_under_test.h"
#include "tests/desktop/png_file.h"
#include "tests/desktop/x_desktop.h"
#include "tests/e2e/shown_images.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;
namespace fs = std::filesystem;

struct CommandResult {
  // Stays -1 when the pipe could not be opened. Otherwise it is the wait status from pclose, not
  // the bare exit code: 0 still means a clean exit with code 0, but on Linux an exit code of 1
  // reads as 256.
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Inside single quotes the shell takes everything literally except the single quote itself, so
// each one closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// popen hands its line to a shell, so each word is quoted to arrive as one argument, whatever
// spaces or signs a path holds. The redirection is appended unquoted because the shell has to act
// on it.
CommandResult run(const std::vector<std::string>& command) {
  std::string line;
  for (const std::string& word : command) line += shell_quoted(word) + " ";
  CommandResult result;
  std::FILE* pipe = popen((line + "2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  // Reads until the command closes its output, before pclose waits for it; a command with more to
  // say than the pipe holds could not finish otherwise.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    result.output.append(buffer, got);
  }
  result.status = pclose(pipe);
  return result;
}

// "Key: value" lines, as dpkg-deb -f and a desktop entry's "Key=value" write them.
std::map<std::string, std::string> fields(const std::string& text, const std::string& separator) {
  std::map<std::string, std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Splits at the first separator only, so a value may contain it again. Lines without one, such
    // as a desktop entry's group header, are skipped, and a repeated key keeps its last value.
    const std::size_t at = line.find(separator);
    if (at != std::string::npos) found[line.substr(0, at)] = line.substr(at + separator.size());
  }
  return found;
}

// The package names of a Depends field, without their versions.
std::set<std::string> package_names(const std::string& depends) {
  std::set<std::string> names;
  std::istringstream items(depends);
  for (std::string item; std::getline(items, item, ',');) {
    // Extraction by word drops the space after the comma and stops before the version: "libc6 (>=
    // N), libx11-6" gives libc6 and libx11-6. Of alternatives joined by "|" only the first is
    // kept.
    std::istringstream words(item);
    std::string name;
    words >> name;
    names.insert(name);
  }
  return names;
}

// Reads Linux's /proc links, so the process must still be running: read_symlink throws when the
// link cannot be read.
fs::path process_link(pid_t pid, const char* name) {
  return fs::read_symlink(fs::path("/proc") / std::to_string(pid) / name);
}

// Each test unpacks the package into its own scratch directory and has its own X server. Only the
// tests that call expect_game_on_main_menu start the game; the others look at the files alone.
class DebianPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(PACKAGE_FILE)) << PACKAGE_FILE << " was not made";
    // Extraction with -x only lays out the files: nothing is installed and no maintainer script
    // runs. A failure here is fatal, so the test body is not run.
    const CommandResult unpacked = run({"dpkg-deb", "-x", PACKAGE_FILE, root().string()});
    ASSERT_EQ(unpacked.status, 0) << unpacked.output;
  }

  fs::path root() const { return scratch.path() / "unpacked"; }
  fs::path launcher() const { return root() / "usr/games/vennork"; }
  fs::path executable() const { return root() / "usr/lib/games/vennork/vennork"; }
  fs::path game_data() const { return root() / "usr/share/games/vennork"; }

  // Starts the program from a working directory that holds no levels, and
  // checks that the game came up in the unpacked tree on its main menu.
  void expect_game_on_main_menu(const fs::path& program) {
    const fs::path elsewhere = scratch.path() / "elsewhere";
    fs::create_directories(elsewhere);
    game = std::make_unique<Program>(program.string(), elsewhere.string(), server.display_name());
    std::optional<Window> found = wait_for_window_titled(desktop.get(), TITLE, WINDOW_TIMEOUT);
    ASSERT_TRUE(found.has_value())
        << "the launcher " << describe(game->wait_for_end(milliseconds{0}));
    // Must be set before shows() is called, which looks at this member.
    window = *found;
    // The launcher has become the unpacked game, at home among its levels.
    EXPECT_TRUE(fs::equivalent(process_link(game->pid(), "exe"), executable()));
    // equivalent compares the files themselves rather than the spelling of their paths, so a
    // symlink on the way to the scratch directory does no harm.
    EXPECT_TRUE(fs::equivalent(process_link(game->pid(), "cwd"), game_data()));
    EXPECT_TRUE(shows(menu_picture())) << "no main menu";
  }

  ::testing::AssertionResult shows(const Image& expected) {
    return window_shows(desktop.get(), window, expected);
  }

  ScratchDir scratch;
  // Members are built in this order and destroyed in reverse: the connection needs the server's
  // display name, and the game object goes before the connection, the server and the directory it
  // was started in.
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  std::unique_ptr<Program> game;
  Window window = 0;
};

TEST_F(DebianPackage, NamesItselfAndTheLibrariesAndFacesTheGameNeeds) {
  const CommandResult control = run({"dpkg-deb", "-f", PACKAGE_FILE});
  ASSERT_EQ(control.status, 0) << control.output;
  // Not const, because operator[] adds an empty value for a missing key; an absent field then
  // fails its comparison instead of throwing.
  std::map<std::string, std::string> field = fields(control.output, ": ");
  EXPECT_EQ(field["Package"], "vennork");
  EXPECT_EQ(field["Version"], PACKAGE_VERSION);
  EXPECT_EQ(field["Section"], "games");
  const std::set<std::string> depends = package_names(field["Depends"]);
  // The shared libraries' packages, as dpkg-shlibdeps found them, and the
  // faces fontconfig finds at run time, which no library names.
  for (const char* needed :
       {"libc6", "libstdc++6", "libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0",
        "libfontconfig1", "libx11-6", "fonts-arphic-uming", "fonts-arphic-ukai"}) {
    EXPECT_EQ(depends.count(needed), 1u) << needed << " missing from: " << field["Depends"];
  }
}

TEST_F(DebianPackage, HoldsTheGameWhereDebianKeepsGamesAndNothingElse) {
  std::set<std::string> expected = {
      "usr/games/vennork",
      "usr/lib/games/vennork/vennork",
      "usr/share/applications/vennork.desktop",
      "usr/share/metainfo/io.github.vennork.Vennork.metainfo.xml",
      "usr/share/icons/hicolor/scalable/apps/vennork.svg",
      "usr/share/man/man6/vennork.6.gz",
      "usr/share/doc/vennork/copyright",
      "usr/share/doc/vennork/changelog.gz",
  };
  for (int size : {48, 64, 128, 256}) {
    const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
    expected.insert("usr/share/icons/hicolor/" + dimensions + "/apps/vennork.png");
  }
  for (int level = 1; level <= 12; ++level) {
    expected.insert("usr/share/games/vennork/关卡/关卡" + std::to_string(level) + ".map");
  }
  std::set<std::string> held;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root())) {
    // Directories are passed over because the expected list names files only. Comparing whole sets
    // reports a file too many as well as one missing.
    if (!entry.is_directory()) held.insert(fs::relative(entry.path(), root()).string());
  }
  EXPECT_EQ(held, expected);

  for (const fs::path& program : {launcher(), executable()}) {
    // The player neither owns the files nor need be in their group, so it is the execute bit for
    // others that counts.
    EXPECT_NE(fs::status(program).permissions() & fs::perms::others_exec, fs::perms::none)
        << program;
  }
  // rfind from position 0 can match only at the very start, so this asks whether the text begins
  // with that line.
  EXPECT_EQ(file_text(launcher()).rfind("#!/bin/sh\n", 0), 0u) << "a POSIX shell script";
  for (int level = 1; level <= 12; ++level) {
    const std::string name = "关卡/关卡" + std::to_string(level) + ".map";
    EXPECT_EQ(file_text(game_data() / name), file_text(fs::path(GAME_DIRECTORY) / name)) << name;
  }
  for (int size : {48, 64, 128, 256}) {
    const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
    const std::optional<Image> icon =
        png_file::read(root() / "usr/share/icons/hicolor" / dimensions / "apps/vennork.png");
    ASSERT_TRUE(icon.has_value()) << dimensions;
    EXPECT_EQ((Size{icon->width, icon->height}), (Size{size, size}));
  }
}

TEST_F(DebianPackage, DesktopEntryAndMetainfoPassTheirValidatorsAndNameWhatItHolds) {
  const fs::path entry = root() / "usr/share/applications/vennork.desktop";
  const fs::path metainfo = root() / "usr/share/metainfo/io.github.vennork.Vennork.metainfo.xml";
  const CommandResult entry_check = run({"desktop-file-validate", entry.string()});
  EXPECT_EQ(entry_check.status, 0) << entry_check.output;
  // With --no-net the validator does not try to reach the addresses in the file, so the result
  // does not hang on a network.
  const CommandResult metainfo_check =
      run({"appstreamcli", "validate", "--no-net", metainfo.string()});
  EXPECT_EQ(metainfo_check.status, 0) << metainfo_check.output;

  // The menu starts the launcher by name from the games' directory on PATH,
  // with the icon of the theme.
  std::map<std::string, std::string> key = fields(file_text(entry), "=");
  EXPECT_EQ(key["Exec"], launcher().filename().string());
  EXPECT_EQ(key["Icon"], "vennork");
  EXPECT_EQ(key["Name"], "华容道");
  const std::string about = file_text(metainfo);
  EXPECT_NE(about.find("<launchable type=\"desktop-id\">vennork.desktop</launchable>"),
            std::string::npos);
  // The macro is joined to its neighbours as a string literal. The closing quote makes the match
  // exact, so a longer version that merely begins the same does not pass.
  EXPECT_NE(about.find("<release version=\"" PACKAGE_VERSION "\""), std::string::npos)
      << "the metainfo's release is the package's version";
}

TEST_F(DebianPackage, LauncherStartedFromElsewhereShowsTheMenuAndALevelsBoard) {
  // A fatal failure in the helper returns only from the helper; without this wrapper the test
  // would go on to click in window 0.
  ASSERT_NO_FATAL_FAILURE(expect_game_on_main_menu(launcher()));
  click(desktop.get(), window, 250, 150);  // 开始游戏
  // Waiting for the level choice keeps the next click from landing on the main menu.
  ASSERT_TRUE(shows(picture("MAPMENU"))) << "no choice of levels";
  click(desktop.get(), window, 65, 75);  // 第1关
  EXPECT_TRUE(shows(puzzle_screen(1))) << "level 1's board is not drawn";
}

TEST_F(DebianPackage, LauncherReachedThroughALinkFindsTheGameAsWell) {
  // The link lies outside the unpacked tree, so the path the launcher is called by says nothing
  // about where the game is; the helper's checks of the executable and working directory show that
  // it was found.
  const fs::path link = scratch.path() / "bin/vennork";
  fs::create_directories(link.parent_path());
  fs::create_symlink(launcher(), link);
  ASSERT_NO_FATAL_FAILURE(expect_game_on_main_menu(link));
}

}  // namespace
