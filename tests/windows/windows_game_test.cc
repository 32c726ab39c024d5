// The Windows game under Wine, seen from the X desktop as the Linux game's
// end-to-end tests see theirs: its title, its drawing area, its screens, one
// copy per desktop, drags, the close box and the help dialog of the real
// dialog manager. The screens it is to show are what the Windows build itself
// decodes and composes (windows_screens.exe), for its JPEG decoder is not the
// Linux build's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialogs/dialog_controls.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/kit/internal/resources.h"
#include "puzzle/level_file.h"
#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"
#include "tests/support/ppm_file.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_names.h"
#include "tools/levelcheck/solver.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;

// Every program of the test's prefix runs in the prefix's locale, WINE_LOCALE
// (such as zh_CN.UTF-8), and quietly.
[[maybe_unused]] const bool in_prefix_locale = [] {
  if (const char* locale = std::getenv("WINE_LOCALE")) {
    setenv("LANG", locale, 1);
    setenv("LC_ALL", locale, 1);
  }
  setenv("WINEDEBUG", "-all", 0);
  return true;
}();

// The first level's start, and the board after its soldier at (2, 4) has
// stepped down; level 11's wide block between two free cells, stepped right.
const std::string FIRST_LEVEL = "BGGBZCCzZCCzMBBHMEEH";
const std::string SOLDIER_DOWN = "BGGBZCCzZCCzMEBHMBEH";
const std::string LEVEL_11 = "ZCCzZCCzEGGEMBBHMBBH";
const std::string WIDE_RIGHT = "ZCCzZCCzEEGGMBBHMBBH";

// A puzzle screen to expect: the level's text beside a board.
struct Board {
  const char* name;
  int level;
  const std::string* cells;
};
const Board BOARDS[] = {{"first_level", 1, &FIRST_LEVEL},
                        {"soldier_down", 1, &SOLDIER_DOWN},
                        {"level_11", 11, &LEVEL_11},
                        {"wide_right", 11, &WIDE_RIGHT}};

// Where the help dialog's parts lie in its client area as our dialog manager
// lays it out, in pixels.
constexpr Size HELP_CLIENT{428, 346};
constexpr Rect PICTURE_BOX{14, 52, 400, 280};
constexpr Spot HELP_BUTTON_MIDDLE{336, 29};

// Ample for the game under Wine to take in one drag before the next.
constexpr milliseconds BETWEEN_DRAGS{300};

// The bitmap of an .ico file's image of that side, as 0xAARRGGBB from the
// top row: a 40-byte header, then BGRA rows from the bottom.
std::optional<Image> windows_icon_image(const std::filesystem::path& file, int side) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> ico{std::istreambuf_iterator<char>(in),
                                       std::istreambuf_iterator<char>()};
  auto number = [&](std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int k = bytes - 1; k >= 0; --k)
      value = value << 8 | (at + k < ico.size() ? ico[at + k] : 0);
    return value;
  };
  for (std::uint32_t entry = 0; entry < number(4, 2); ++entry) {
    const std::size_t at = 6 + 16 * entry;
    if (static_cast<int>(number(at, 1)) != side || number(at + 6, 2) != 32) continue;
    const std::size_t bits = number(at + 12, 4) + 40;
    if (bits + 4 * side * side > ico.size()) return std::nullopt;
    Image image{side, side, std::vector<std::uint32_t>(side * side)};
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const std::uint32_t bgra = number(bits + 4 * ((side - 1 - y) * side + x), 4);
        image.pixels[y * side + x] = bgra;  // little-endian BGRA reads as 0xAARRGGBB
      }
    }
    return image;
  }
  return std::nullopt;
}

// The archive made afresh from the Windows build, then unpacked elsewhere,
// into the folder WINDOWS_ARCHIVE.
bool make_and_unpack_archive(const ScratchDir& made, const ScratchDir& unpacked) {
  const std::string archive = (made.path() / WINDOWS_ARCHIVE).string() + ".zip";
  const std::string make_and_unpack = std::string("'") + CPACK_COMMAND + "' -G ZIP --config '" +
                                      WINDOWS_CPACK_CONFIG + "' -B '" + made.path().string() +
                                      "' >/dev/null && cd '" + unpacked.path().string() + "' && '" +
                                      CMAKE_COMMAND + "' -E tar xf '" + archive + "'";
  return std::system(make_and_unpack.c_str()) == 0;
}

std::string file_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WindowsArchive, HoldsTheGameItsLevelsAReadmeAndTheLicence) {
  const ScratchDir made;
  const ScratchDir unpacked;
  ASSERT_TRUE(make_and_unpack_archive(made, unpacked));
  const std::filesystem::path folder = unpacked.path() / WINDOWS_ARCHIVE;
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(unpacked.path())) {
    files.insert(std::filesystem::relative(entry.path(), folder).string());
  }
  std::set<std::string> expected{"vennork.exe", "README.txt", "LICENSE.txt", "关卡"};
  for (int level = 1; level <= 12; ++level) {
    expected.insert("关卡/关卡" + std::to_string(level) + ".map");
  }
  expected.insert(".");  // the folder itself, the archive's one top entry
  EXPECT_EQ(files, expected);
}

// Notepad takes a text without a byte order mark for the local code page, and
// older Notepads run lines ended by LF alone together.
TEST(WindowsArchive, ItsTextsAreUtf8WithAByteOrderMarkAndCrLfLineEnds) {
  const ScratchDir made;
  const ScratchDir unpacked;
  ASSERT_TRUE(make_and_unpack_archive(made, unpacked));
  for (const char* name : {"README.txt", "LICENSE.txt"}) {
    SCOPED_TRACE(name);
    const std::string text = file_text(unpacked.path() / WINDOWS_ARCHIVE / name);
    ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF"));
    EXPECT_TRUE(text.ends_with("\r\n"));
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
      ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "a line ends in LF alone at byte " << at;
    }
  }
}

// The levels are read from the working directory, which a double-click and
// the shortcuts make the game's own folder.
TEST(WindowsArchive, ItsReadmeSaysInChineseThenInEnglishWhereTheLevelsAreReadFrom) {
  const ScratchDir made;
  const ScratchDir unpacked;
  ASSERT_TRUE(make_and_unpack_archive(made, unpacked));
  const std::string readme = file_text(unpacked.path() / WINDOWS_ARCHIVE / "README.txt");
  const std::size_t chinese = readme.find("游戏从启动它的文件夹（工作目录）中的“关卡”文件夹读取");
  const std::size_t english = readme.find(
      "reads its twelve levels from the folder\r\n  关卡 in the folder it is started in, its "
      "working directory");
  ASSERT_NE(chinese, std::string::npos);
  ASSERT_NE(english, std::string::npos);
  EXPECT_LT(chinese, english);
  EXPECT_NE(readme.find("“关卡”文件夹必须和 vennork.exe 放在同一个文件夹里"), std::string::npos);
  EXPECT_NE(readme.find("so 关卡 has to stay in the same folder as vennork.exe"),
            std::string::npos);
  EXPECT_LT(readme.find("怎么玩"), readme.find("How to play"));
  EXPECT_NE(readme.find(std::string("华容道 (Vennork) ") + VENNORK_VERSION), std::string::npos);
}

// What the linker put into vennork.exe: the game's own licence and the
// notices of the runtime libraries it is statically linked with.
TEST(WindowsArchive, ItsLicenceHasTheGamesLicenceAndTheNoticesOfWhatIsLinked) {
  const ScratchDir made;
  const ScratchDir unpacked;
  ASSERT_TRUE(make_and_unpack_archive(made, unpacked));
  const std::string licence = file_text(unpacked.path() / WINDOWS_ARCHIVE / "LICENSE.txt");
  for (const char* notice : {
           "MIT License\r\n\r\nCopyright (c) 2026 The Vennork developers",
           "GCC RUNTIME LIBRARY EXCEPTION\r\n\r\nVersion 3.1, 31 March 2009",
           "Copyright (c) 2009-2016 the mingw-w64 project",
           "Copyright (C) 1997-2001 Lucent Technologies",
           "Copyright (C) 2004, 2005 David M. Gay",
           "written by Keith Marshall",
           "Copyright (c) 2011-2016 mingw-w64 project",
           "Copyright (c) 2010 Lockless Inc.",
       }) {
    EXPECT_NE(licence.find(notice), std::string::npos) << notice;
  }
}

class WindowsGame : public ::testing::Test {
 protected:
  // The pictures and BOARDS' puzzle screens as the Windows build draws them,
  // by name.
  void SetUp() override {
    std::vector<std::string> arguments{WINDOWS_SCREENS, drawn_dir.path().string()};
    for (const Board& board : BOARDS) {
      arguments.insert(arguments.end(), {board.name, std::to_string(board.level), *board.cells});
    }
    Program screens(WINE, GAME_DIRECTORY, server.display_name(), arguments);
    const ProgramEnd end = screens.wait_for_end(EXIT_TIMEOUT);
    ASSERT_TRUE(exited_with(end, 0)) << describe(end);
  }

  Image drawn(const std::string& name) {
    std::optional<PpmImage> image = read_ppm(drawn_dir.path() / (name + ".ppm"));
    if (!image) {
      ADD_FAILURE() << "the Windows build drew no " << name;
      return Image{};
    }
    return Image{image->width, image->height, std::move(image->pixels)};
  }

  std::unique_ptr<Program> start_windows_game() {
    return std::make_unique<Program>(WINE, game_folder, server.display_name(),
                                     std::vector<std::string>{game_executable});
  }

  // Starts the game and waits for its titled window.
  Window start_game() {
    game = start_windows_game();
    std::optional<Window> found = wait_for_titled(TITLE);
    if (!found) {
      ADD_FAILURE() << "no window titled " << TITLE << " appeared; the game "
                    << describe(game->wait_for_end(milliseconds{0}));
      return 0;
    }
    window = *found;
    return window;
  }

  testing::AssertionResult shows(const std::string& name) {
    const ImageMatch shown =
        wait_for_image(desktop.get(), window, drawn(name), SCREEN_CHANNEL_TOLERANCE,
                       SCREEN_PIXELS_ALLOWED_OFF, SCREEN_TIMEOUT);
    if (shown.matched) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << shown.pixels_off << " pixels differ from " << name << " by more than "
           << SCREEN_CHANNEL_TOLERANCE << " in a channel";
  }

  // A window manager frames the windows it manages: their clients carry the titles.
  std::optional<Window> wait_for_titled(const std::string& wanted) {
    return managed ? wait_for_client_titled(desktop.get(), wanted, WINDOW_TIMEOUT)
                   : wait_for_window_titled(desktop.get(), wanted, WINDOW_TIMEOUT);
  }
  std::size_t count_titled(const std::string& wanted) {
    return (managed ? client_windows_titled(desktop.get(), wanted)
                    : windows_titled(desktop.get(), wanted))
        .size();
  }

  void click_at(Spot spot) { click(desktop.get(), window, spot.x, spot.y); }

  // From the main menu to the start of a level.
  testing::AssertionResult open_level(int level, const std::string& start) {
    testing::AssertionResult menu = shows("MENU");
    if (!menu) return menu;
    click_at(START_SPOT);
    testing::AssertionResult choice = shows("MAPMENU");
    if (!choice) return choice << " on pressing 开始游戏";
    click_at(level_spot(level));
    testing::AssertionResult puzzle = shows(start);
    if (!puzzle) return puzzle << " on choosing level " << level;
    return puzzle;
  }

  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  ScratchDir drawn_dir;
  bool managed = false;
  // The build's game, started in the repository top, which holds the levels.
  std::string game_executable = WINDOWS_GAME;
  std::string game_folder = GAME_DIRECTORY;
  std::unique_ptr<Program> game;
  Window window = 0;
};

TEST_F(WindowsGame, BearsTheExactTitle) {
  ASSERT_NE(start_game(), 0u);
  EXPECT_TRUE(eventually([&] { return title(desktop.get(), window) == TITLE; }, WINDOW_TIMEOUT));
  EXPECT_EQ(windows_titled(desktop.get(), TITLE).size(), 1u);
}

TEST_F(WindowsGame, HasADrawingAreaOf500By350ShowingTheMainMenu) {
  ASSERT_NE(start_game(), 0u);
  EXPECT_EQ(drawing_area(desktop.get(), window), (Size{500, 350}));
  EXPECT_TRUE(shows("MENU"));
}

// Explorer starts a program through the shell, which opens a console window
// for a console program; the shell's `start` does the same and returns.
TEST_F(WindowsGame, StartedAsExplorerStartsItShowsNoWindowButItsOwn) {
  std::string windows_path = "Z:" + game_executable;
  std::replace(windows_path.begin(), windows_path.end(), '/', '\\');
  Program shell(WINE, game_folder, server.display_name(), {"cmd", "/c", "start", windows_path});
  const ProgramEnd end = shell.wait_for_end(EXIT_TIMEOUT);
  ASSERT_TRUE(exited_with(end, 0)) << describe(end);
  const std::optional<Window> found = wait_for_titled(TITLE);
  ASSERT_TRUE(found.has_value());
  window = *found;
  ASSERT_TRUE(shows("MENU"));
  // Long enough for a console window, opened with the process, to be shown.
  std::this_thread::sleep_for(SETTLE);
  auto shown_beside = [&](std::set<Window> own) {
    std::vector<std::string> others;
    for (Window shown : shown_top_level_windows(desktop.get())) {
      if (!own.contains(shown))
        others.push_back(title(desktop.get(), shown).value_or("(untitled)"));
    }
    return others;
  };
  EXPECT_EQ(shown_beside({window}), std::vector<std::string>{});

  // With the help dialog open, the dialog too, and nothing else.
  ASSERT_TRUE(open_level(1, "first_level"));
  click_at(HELP_SPOT);
  const std::optional<Window> dialog = wait_for_titled(HELP_TITLE);
  ASSERT_TRUE(dialog.has_value());
  std::this_thread::sleep_for(SETTLE);
  EXPECT_EQ(shown_beside({window, *dialog}), std::vector<std::string>{});
  click(desktop.get(), *dialog, HELP_BUTTON_MIDDLE.x, HELP_BUTTON_MIDDLE.y);
  ASSERT_TRUE(wait_until_no_window_titled(desktop.get(), HELP_TITLE, WINDOW_TIMEOUT));
  request_close(desktop.get(), window);
  EXPECT_TRUE(wait_until_no_window_titled(desktop.get(), TITLE, WINDOW_TIMEOUT));
}

// The window's large and small icons are the icon's own 32- and 16-pixel
// images, which Wine gives the X desktop as _NET_WM_ICON.
TEST_F(WindowsGame, CarriesTheIconsOwnLargeAndSmallImages) {
  ASSERT_NE(start_game(), 0u);
  std::vector<Image> icons;
  ASSERT_TRUE(eventually(
      [&] {
        icons = net_wm_icons(desktop.get(), window);
        return icons.size() >= 2;
      },
      WINDOW_TIMEOUT))
      << "the window states " << icons.size() << " icons";
  for (int side : {32, 16}) {
    SCOPED_TRACE(side);
    const std::optional<Image> drawn = windows_icon_image(ICON_FILE, side);
    ASSERT_TRUE(drawn.has_value()) << ICON_FILE << " has no " << side << "-pixel bitmap";
    const auto shown = std::find_if(icons.begin(), icons.end(), [&](const Image& icon) {
      return icon.width == side && icon.height == side;
    });
    ASSERT_NE(shown, icons.end());
    EXPECT_EQ(pixels_off(*shown, *drawn, 0), 0);
  }
}

TEST_F(WindowsGame, ASecondCopyExitsWithStatusZeroAndShowsNothing) {
  ASSERT_NE(start_game(), 0u);
  std::unique_ptr<Program> second = start_windows_game();
  const ProgramEnd end = second->wait_for_end(EXIT_TIMEOUT);
  EXPECT_TRUE(exited_with(end, 0)) << describe(end);
  EXPECT_EQ(windows_titled(desktop.get(), TITLE).size(), 1u);
}

// The named mutex claimed before the title check: of two copies started
// together one ends with status 0, the other shows the one window.
TEST_F(WindowsGame, OfTwoCopiesStartedTogetherOneStays) {
  constexpr int PAIRS = 3;
  for (int pair = 0; pair < PAIRS; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair + 1));
    std::unique_ptr<Program> copies[] = {start_windows_game(), start_windows_game()};
    ASSERT_TRUE(
        eventually([&] { return !copies[0]->running() || !copies[1]->running(); }, EXIT_TIMEOUT))
        << "both copies stay";
    const int ended = copies[0]->running() ? 1 : 0;
    const ProgramEnd end = copies[ended]->wait_for_end(milliseconds{0});
    EXPECT_TRUE(exited_with(end, 0)) << "the copy that ended " << describe(end);
    std::optional<Window> shown = wait_for_titled(TITLE);
    ASSERT_TRUE(shown.has_value()) << "the copy that stays shows no window";
    EXPECT_EQ(count_titled(TITLE), 1u);
    EXPECT_TRUE(copies[1 - ended]->running());
    request_close(desktop.get(), *shown);
    EXPECT_TRUE(exited_with(copies[1 - ended]->wait_for_end(EXIT_TIMEOUT), 0));
    ASSERT_TRUE(wait_until_no_window_titled(desktop.get(), TITLE, EXIT_TIMEOUT));
  }
}

TEST_F(WindowsGame, StartsFromTheArchivesUnpackedFolderAndPlays) {
  const ScratchDir made;
  const ScratchDir unpacked;
  ASSERT_TRUE(make_and_unpack_archive(made, unpacked));
  game_folder = (unpacked.path() / WINDOWS_ARCHIVE).string();
  game_executable = game_folder + "/vennork.exe";
  ASSERT_NE(start_game(), 0u);
  ASSERT_TRUE(open_level(1, "first_level"));
  drag_piece(desktop.get(), window, 2, 4, 0, 1);
  ASSERT_TRUE(shows("soldier_down"));

  // Back to the start, then level 1 played to its end along the solver's
  // shortest solution, each drag given the time to be taken in.
  click_at(RESET_SPOT);
  ASSERT_TRUE(shows("first_level"));
  for (const SolutionStep& step : solution_steps(board_from_cells(level_cells(1)))) {
    drag_piece(desktop.get(), window, step.cell.col, step.cell.row, step.dx, step.dy);
    std::this_thread::sleep_for(BETWEEN_DRAGS);
  }
  // 曹操 stands over the exit: the step down through it wins.
  drag_piece(desktop.get(), window, 2, 4, 0, 1);
  EXPECT_TRUE(shows("WIN"));
  click_at(START_SPOT);
  EXPECT_TRUE(shows("MAPMENU"));
}

std::filesystem::path drive_c() {
  return std::filesystem::path(std::getenv("WINEPREFIX")) / "drive_c";
}

// Every file under the prefix's drive C:, relative to it.
std::set<std::string> files_of_drive_c() {
  const std::filesystem::path drive = std::filesystem::path(std::getenv("WINEPREFIX")) / "drive_c";
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(drive)) {
    files.insert(std::filesystem::relative(entry.path(), drive).string());
  }
  return files;
}

// A Windows path for a path under drive C:.
std::string on_drive_c(const std::string& relative) {
  std::string path = "C:\\" + relative;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// A registry key as `reg export` writes it, in UTF-8; nothing when there is no such key.
std::optional<std::string> exported_key(const std::string& display, const std::string& key) {
  const ScratchDir scratch;
  const std::filesystem::path file = scratch.path() / "key.reg";
  Program reg(WINE, scratch.path().string(), display, {"reg", "export", key, "key.reg", "/y"});
  if (!exited_with(reg.wait_for_end(EXIT_TIMEOUT), 0)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  const std::string utf16{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string utf8;
  // UTF-16LE after its byte order mark; the texts here lie in the BMP.
  for (std::size_t k = 2; k + 1 < utf16.size(); k += 2) {
    const unsigned unit =
        static_cast<unsigned char>(utf16[k]) | static_cast<unsigned char>(utf16[k + 1]) << 8;
    if (unit < 0x80) {
      utf8 += static_cast<char>(unit);
    } else if (unit < 0x800) {
      utf8 += static_cast<char>(0xC0 | unit >> 6);
      utf8 += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | unit >> 12);
      utf8 += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
      utf8 += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return utf8;
}

const std::string UNINSTALL_KEY =
    "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vennork";
const std::string INSTALL_FOLDER = "Program Files/Vennork";
const std::string START_MENU_ENTRY = "ProgramData/Microsoft/Windows/Start Menu/Programs/华容道.lnk";
const std::string DESKTOP_SHORTCUT = "users/Public/Desktop/华容道.lnk";

// The installer made afresh from the Windows build, run silently as a
// deployment runs it, in the test's prefix; the game started from its
// Start-menu entry as the Start menu starts it; then the uninstaller.
TEST_F(WindowsGame, InstallerPutsTheGameInTheStartMenuAndItsUninstallerTakesItAllAway) {
  // Wine mirrors shortcuts into the Linux desktop's menus unless told not to.
  setenv("WINEDLLOVERRIDES", "winemenubuilder.exe=d", 1);
  const ScratchDir made;
  const std::string make = std::string("'") + CPACK_COMMAND + "' -G NSIS --config '" +
                           WINDOWS_CPACK_CONFIG + "' -B '" + made.path().string() + "' >/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  const std::set<std::string> before = files_of_drive_c();

  Program installer(WINE, made.path().string(), server.display_name(),
                    {(made.path() / WINDOWS_INSTALLER).string() + ".exe", "/S"});
  const ProgramEnd installed = installer.wait_for_end(EXIT_TIMEOUT);
  ASSERT_TRUE(exited_with(installed, 0)) << describe(installed);
  std::set<std::string> added;
  const std::set<std::string> after_install = files_of_drive_c();
  std::set_difference(after_install.begin(), after_install.end(), before.begin(), before.end(),
                      std::inserter(added, added.end()));
  std::set<std::string> expected{INSTALL_FOLDER,
                                 INSTALL_FOLDER + "/vennork.exe",
                                 INSTALL_FOLDER + "/README.txt",
                                 INSTALL_FOLDER + "/LICENSE.txt",
                                 INSTALL_FOLDER + "/uninstall.exe",
                                 INSTALL_FOLDER + "/关卡",
                                 START_MENU_ENTRY,
                                 DESKTOP_SHORTCUT};
  for (int level = 1; level <= 12; ++level) {
    expected.insert(INSTALL_FOLDER + "/关卡/关卡" + std::to_string(level) + ".map");
  }
  EXPECT_EQ(added, expected);

  // The uninstaller, made from the installer's header, describes itself.
  auto utf16 = [](const std::u16string& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), 2 * text.size());
  };
  const std::string uninstaller_bytes = file_text(drive_c() / INSTALL_FOLDER / "uninstall.exe");
  const std::string installer_bytes =
      file_text(made.path() / (std::string(WINDOWS_INSTALLER) + ".exe"));
  for (const auto& [installer_text, uninstaller_text] :
       {std::pair{u"华容道 安装程序", u"华容道 卸载程序"},
        std::pair{u"Vennork (Huarong Road) installer", u"Vennork (Huarong Road) uninstall"}}) {
    EXPECT_NE(installer_bytes.find(utf16(installer_text)), std::string::npos);
    EXPECT_EQ(uninstaller_bytes.find(utf16(installer_text)), std::string::npos);
    EXPECT_NE(uninstaller_bytes.find(utf16(uninstaller_text)), std::string::npos);
  }

  const std::optional<std::string> entry = exported_key(server.display_name(), UNINSTALL_KEY);
  ASSERT_TRUE(entry.has_value()) << "no entry among the installed programs";
  for (const std::string& value :
       {std::string("\"DisplayName\"=\"华容道\""),
        std::string("\"DisplayIcon\"=\"C:\\\\Program Files\\\\Vennork\\\\vennork.exe,0\""),
        std::string("\"DisplayVersion\"=\"") + VENNORK_VERSION + "\"",
        std::string("\"Publisher\"=\"The Vennork developers\""),
        // Run in place, so that the one who runs them waits for the outcome.
        std::string("\"UninstallString\"=\"\\\"C:\\\\Program Files\\\\Vennork\\\\uninstall."
                    "exe\\\" _?=C:\\\\Program Files\\\\Vennork\""),
        std::string("\"QuietUninstallString\"=\"\\\"C:\\\\Program Files\\\\Vennork\\\\uninstall."
                    "exe\\\" /S _?=C:\\\\Program Files\\\\Vennork\"")}) {
    EXPECT_NE(entry->find(value), std::string::npos) << value << " not in\n" << *entry;
  }

  // Started away from the levels: the shortcut's own working directory is
  // what lets the game find them.
  const ScratchDir elsewhere;
  game = std::make_unique<Program>(WINE, elsewhere.path().string(), server.display_name(),
                                   std::vector<std::string>{"start", on_drive_c(START_MENU_ENTRY)});
  std::optional<Window> found = wait_for_titled(TITLE);
  ASSERT_TRUE(found.has_value()) << "the Start-menu entry started no game";
  window = *found;
  ASSERT_TRUE(open_level(1, "first_level"));
  request_close(desktop.get(), window);
  ASSERT_TRUE(wait_until_no_window_titled(desktop.get(), TITLE, WINDOW_TIMEOUT));

  Program uninstaller(WINE, elsewhere.path().string(), server.display_name(),
                      {on_drive_c(INSTALL_FOLDER + "/uninstall.exe"), "/S"});
  const ProgramEnd uninstalled = uninstaller.wait_for_end(EXIT_TIMEOUT);
  ASSERT_TRUE(exited_with(uninstalled, 0)) << describe(uninstalled);
  // The uninstaller runs on from a copy of itself in the temporary folder:
  // until every program of the prefix has ended, and the registry is saved.
  Program all_ended(WINESERVER, elsewhere.path().string(), server.display_name(), {"-w"});
  ASSERT_TRUE(exited_with(all_ended.wait_for_end(EXIT_TIMEOUT), 0));

  // Nothing is left but that copy, which Windows is to delete as it next
  // starts (as every uninstaller that removes its own file does).
  std::ifstream registry(std::filesystem::path(std::getenv("WINEPREFIX")) / "system.reg");
  std::string pending_deletions;
  for (std::string line; std::getline(registry, line);) {
    if (line.starts_with("\"PendingFileRenameOperations\"")) pending_deletions = line;
  }
  const std::set<std::string> after_uninstall = files_of_drive_c();
  std::set<std::string> left;
  std::set_difference(after_uninstall.begin(), after_uninstall.end(), before.begin(), before.end(),
                      std::inserter(left, left.end()));
  for (const std::string& file : left) {
    std::string escaped;
    for (char c : "\\??\\" + on_drive_c(file) + std::string(1, '\0')) {
      escaped += c == '\\'   ? std::string("\\\\")
                 : c == '\0' ? std::string("\\0")
                             : std::string(1, c);
    }
    EXPECT_NE(pending_deletions.find(escaped), std::string::npos)
        << file << " is left and not to be deleted";
  }
  EXPECT_FALSE(exported_key(server.display_name(), UNINSTALL_KEY).has_value())
      << "the entry among the installed programs is left";
}

// The installer made afresh from the Windows build into made.
std::filesystem::path make_installer(const ScratchDir& made) {
  const std::string make = std::string("'") + CPACK_COMMAND + "' -G NSIS --config '" +
                           WINDOWS_CPACK_CONFIG + "' -B '" + made.path().string() + "' >/dev/null";
  if (std::system(make.c_str()) != 0) return {};
  return made.path() / (std::string(WINDOWS_INSTALLER) + ".exe");
}

// Each file under drive C: with its bytes' size, to tell that nothing changed;
// the temporary folders aside, where an uninstaller copies itself to run.
using FileSizes = std::map<std::string, std::uintmax_t>;
FileSizes sizes_of_drive_c() {
  FileSizes sizes;
  const std::filesystem::path drive = std::filesystem::path(std::getenv("WINEPREFIX")) / "drive_c";
  for (const std::string& file : files_of_drive_c()) {
    if (file.find("/Temp") != std::string::npos || file.starts_with("windows/")) continue;
    std::error_code error;
    sizes[file] = std::filesystem::is_regular_file(drive / file, error)
                      ? std::filesystem::file_size(drive / file, error)
                      : 0;
  }
  return sizes;
}

// The files added, removed or of another size since then.
std::set<std::string> changed_since(const FileSizes& then) {
  const FileSizes now = sizes_of_drive_c();
  std::set<std::string> changed;
  for (const auto& [file, size] : then) {
    const auto found = now.find(file);
    if (found == now.end() || found->second != size) changed.insert(file);
  }
  for (const auto& [file, size] : now) {
    if (!then.contains(file)) changed.insert(file);
  }
  return changed;
}

// Installing and uninstalling in the test's prefix, each run waited for.
class WindowsInstaller : public WindowsGame {
 protected:
  WindowsInstaller() {
    // Wine mirrors shortcuts into the Linux desktop's menus unless told not to.
    setenv("WINEDLLOVERRIDES", "winemenubuilder.exe=d", 1);
  }

  // Runs a Windows program from the scratch folder; its exit code, or -1.
  int run(const std::vector<std::string>& arguments) {
    Program program(WINE, elsewhere.path().string(), server.display_name(), arguments);
    const ProgramEnd end = program.wait_for_end(EXIT_TIMEOUT);
    return end.ended_in_time && end.exited ? end.exit_code : -1;
  }

  // A command line as it is written, through the shell: an installer takes
  // its folder after /D= and an uninstaller after _?= unquoted, spaces and all.
  int run_installer_with(const std::string& arguments) {
    std::string path = "Z:" + installer.string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return run({"cmd", "/c", path + " " + arguments});
  }
  // The uninstaller run in place, as the installer runs an earlier copy's: it
  // returns once it is done, with its outcome.
  // As the entry's quiet uninstall string runs it.
  int run_uninstaller_in_place(const std::string& folder) {
    return run({"cmd", "/c",
                "cd /d " + on_drive_c(folder) + " && uninstall.exe /S _?=" + on_drive_c(folder)});
  }

  // Uninstalled, in place or as NSIS runs an uninstaller by default, from a
  // copy of itself in the temporary folder; then every program of the prefix
  // but the game has ended: the copy that removes what an uninstaller run in
  // place cannot, its own file and folder, or the copy that does it all.
  void uninstall_and_wait(const std::string& folder, bool in_place) {
    if (in_place) {
      ASSERT_EQ(run_uninstaller_in_place(folder), 0);
    } else {
      ASSERT_EQ(run({on_drive_c(folder + "/uninstall.exe"), "/S"}), 0);
    }
    Program all_ended(WINESERVER, elsewhere.path().string(), server.display_name(), {"-w"});
    ASSERT_TRUE(exited_with(all_ended.wait_for_end(EXIT_TIMEOUT), 0));
  }

  // The installed game started in its folder, as its shortcut starts it.
  void start_installed_game(const std::string& folder) {
    game_folder = (drive_c() / folder).string();
    game_executable = game_folder + "/vennork.exe";
    ASSERT_NE(start_game(), 0u);
  }

  void end_game() {
    request_close(desktop.get(), window);
    ASSERT_TRUE(exited_with(game->wait_for_end(EXIT_TIMEOUT), 0));
  }

  const ScratchDir made;
  const ScratchDir elsewhere;
  const std::filesystem::path installer = make_installer(made);
};

// The game holds its files: an uninstall or an install in its middle would
// leave half of either. Each stops before changing anything, silently with
// exit code 2, in the GUI with a prompt that Cancel answers.
TEST_F(WindowsInstaller, LeavesARunningGameAndEveryFileAsTheyWere) {
  ASSERT_FALSE(installer.empty());
  ASSERT_EQ(run({installer.string(), "/S"}), 0);
  const std::string uninstaller = on_drive_c(INSTALL_FOLDER + "/uninstall.exe");
  start_installed_game(INSTALL_FOLDER);
  const FileSizes installed = sizes_of_drive_c();

  EXPECT_EQ(run_uninstaller_in_place(INSTALL_FOLDER), 2);
  EXPECT_EQ(changed_since(installed), std::set<std::string>{});
  // Run as NSIS runs an uninstaller by default, it hands over to a copy of
  // itself at once, and its exit code says nothing; the copy changes nothing.
  EXPECT_EQ(run({uninstaller, "/S"}), 0);
  std::this_thread::sleep_for(SETTLE);
  EXPECT_EQ(changed_since(installed), std::set<std::string>{});
  EXPECT_TRUE(exported_key(server.display_name(), UNINSTALL_KEY).has_value());
  EXPECT_EQ(run({installer.string(), "/S"}), 2);
  EXPECT_EQ(run_installer_with("/S /D=C:\\另一个"), 2);
  EXPECT_EQ(changed_since(installed), std::set<std::string>{});
  EXPECT_TRUE(game->running());
  EXPECT_EQ(count_titled(TITLE), 1u);

  // In the GUI each asks first; Cancel quits: the uninstaller as the entry's
  // uninstall string runs it, in place, then as NSIS runs it by default, whose
  // own process has handed over to its copy already, and the installer.
  const std::string folder = on_drive_c(INSTALL_FOLDER);
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"cmd", "/c", "cd /d " + folder + " && uninstall.exe _?=" + folder},
        std::vector<std::string>{uninstaller}, std::vector<std::string>{installer.string()}}) {
    SCOPED_TRACE(command.back());
    const std::vector<Window> shown_before = shown_top_level_windows(desktop.get());
    const std::set<Window> before(shown_before.begin(), shown_before.end());
    Program asking(WINE, elsewhere.path().string(), server.display_name(), command);
    std::optional<Window> prompt;
    ASSERT_TRUE(eventually(
        [&] {
          for (Window shown : shown_top_level_windows(desktop.get())) {
            const std::optional<std::string> name = title(desktop.get(), shown);
            if (!before.contains(shown) && name && name->find("华容道") != std::string::npos &&
                *name != TITLE) {
              prompt = shown;
            }
          }
          return prompt.has_value();
        },
        WINDOW_TIMEOUT))
        << "no prompt";
    request_close(desktop.get(), *prompt);
    EXPECT_TRUE(eventually(
        [&] {
          const std::vector<Window> shown = shown_top_level_windows(desktop.get());
          return std::find(shown.begin(), shown.end(), *prompt) == shown.end();
        },
        WINDOW_TIMEOUT));
    const ProgramEnd end = asking.wait_for_end(EXIT_TIMEOUT);
    if (command.back() != uninstaller) {
      EXPECT_TRUE(exited_with(end, 2)) << describe(end);
    }
    std::this_thread::sleep_for(SETTLE);
    EXPECT_EQ(changed_since(installed), std::set<std::string>{});
  }

  // A program of another name holding vennork.exe: the write fails, and the
  // install stops there rather than skip the file.
  end_game();
  const std::filesystem::path game_file = drive_c() / INSTALL_FOLDER / "vennork.exe";
  std::filesystem::copy_file(HELP_DIALOG_FONTS, game_file,
                             std::filesystem::copy_options::overwrite_existing);
  const std::uintmax_t planted = std::filesystem::file_size(game_file);
  Program holder(WINE, elsewhere.path().string(), server.display_name(),
                 {on_drive_c(INSTALL_FOLDER + "/vennork.exe"), "as-before"});
  ASSERT_TRUE(wait_for_titled(HELP_TITLE).has_value());
  EXPECT_EQ(run({installer.string(), "/S"}), 2);
  EXPECT_EQ(std::filesystem::file_size(game_file), planted);
  holder.wait_for_end(milliseconds{0});
  ASSERT_NO_FATAL_FAILURE(uninstall_and_wait(INSTALL_FOLDER, false));
  EXPECT_FALSE(std::filesystem::exists(drive_c() / INSTALL_FOLDER));
}

// One copy at a time: installed into another folder, the game leaves the
// first, by its own uninstaller; uninstalled, the folders made for it go too,
// and nothing else.
TEST_F(WindowsInstaller, InstalledElsewhereKeepsOneCopyAndUninstalledLeavesNoFolderItMade) {
  ASSERT_FALSE(installer.empty());
  std::filesystem::create_directories(drive_c() / "游戏");
  const std::set<std::string> before = files_of_drive_c();
  ASSERT_EQ(run({installer.string(), "/S"}), 0);
  ASSERT_TRUE(std::filesystem::exists(drive_c() / INSTALL_FOLDER / "vennork.exe"));

  const std::string second = "我的 游戏/华容道 v1";
  ASSERT_EQ(run_installer_with("/S /D=" + on_drive_c(second)), 0);
  EXPECT_FALSE(std::filesystem::exists(drive_c() / INSTALL_FOLDER));
  EXPECT_TRUE(std::filesystem::exists(drive_c() / second / "vennork.exe"));
  const std::optional<std::string> entry = exported_key(server.display_name(), UNINSTALL_KEY);
  ASSERT_TRUE(entry.has_value());
  std::string location = on_drive_c(second);
  for (std::size_t at = location.find('\\'); at != std::string::npos;
       at = location.find('\\', at + 2)) {
    location.insert(at, "\\");
  }
  EXPECT_NE(entry->find("\"InstallLocation\"=\"" + location + "\""), std::string::npos) << *entry;
  // The Start menu's entry names the new copy's folder (in UTF-16, in its
  // list of the path's items; Wine's start of it reads the path in the code
  // page, where these names are question marks).
  std::u16string folder_name = u"华容道 v1";
  const std::string folder_utf16(reinterpret_cast<const char*>(folder_name.data()),
                                 2 * folder_name.size());
  EXPECT_NE(file_text(drive_c() / START_MENU_ENTRY).find(folder_utf16), std::string::npos);
  start_installed_game(second);
  ASSERT_TRUE(open_level(1, "first_level"));
  end_game();

  // Into a folder that exists already (not made, so not removed), then away.
  const std::string third = "游戏/华容道";
  ASSERT_EQ(run_installer_with("/S /D=" + on_drive_c(third)), 0);
  EXPECT_FALSE(std::filesystem::exists(drive_c() / "我的 游戏"));
  ASSERT_NO_FATAL_FAILURE(uninstall_and_wait(third, true));
  // The uninstaller's copy in the temporary folder aside, which Windows is to
  // delete as it next starts.
  std::set<std::string> left;
  for (const std::string& file : files_of_drive_c()) {
    if (!before.contains(file) && file.find("/Temp/") == std::string::npos) left.insert(file);
  }
  EXPECT_EQ(left, std::set<std::string>{}) << "left behind";
  EXPECT_TRUE(std::filesystem::exists(drive_c() / "游戏"));
  EXPECT_FALSE(exported_key(server.display_name(), UNINSTALL_KEY).has_value());
  std::filesystem::remove(drive_c() / "游戏");
}

struct DragCase {
  const char* name;
  int level;
  const char* start;
  int col;  // the cell pressed
  int row;
  int dx;  // the drag's direction
  int dy;
  const char* after;
};

class WindowsDrag : public WindowsGame, public ::testing::WithParamInterface<DragCase> {};

TEST_P(WindowsDrag, MovesThePiecePressedOneCell) {
  const DragCase& c = GetParam();
  ASSERT_NE(start_game(), 0u);
  ASSERT_TRUE(open_level(c.level, c.start));
  drag_piece(desktop.get(), window, c.col, c.row, c.dx, c.dy);
  EXPECT_TRUE(shows(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    , WindowsDrag,
    ::testing::Values(DragCase{"SoldierDown", 1, "first_level", 2, 4, 0, 1, "soldier_down"},
                      DragCase{"WideBlockRight", 11, "level_11", 2, 3, 1, 0, "wide_right"}),
    NamedByParam{});

// The screens the close box is pressed on, and the presses from the main menu
// that lead there.
struct CloseCase {
  const char* name;
  std::vector<Spot> presses;
  const char* screen;
};

class WindowsClosing : public WindowsGame, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WindowsClosing, TheCloseBoxEndsItWithStatusZero) {
  const CloseCase& c = GetParam();
  ASSERT_NE(start_game(), 0u);
  ASSERT_TRUE(shows("MENU"));
  for (const Spot& press : c.presses) click_at(press);
  ASSERT_TRUE(shows(c.screen));
  ASSERT_TRUE(accepts_close_request(desktop.get(), window));
  request_close(desktop.get(), window);
  const ProgramEnd end = game->wait_for_end(EXIT_TIMEOUT);
  EXPECT_TRUE(exited_with(end, 0)) << describe(end);
}

INSTANTIATE_TEST_SUITE_P(
    , WindowsClosing,
    ::testing::Values(CloseCase{"MainMenu", {}, "MENU"},
                      CloseCase{"About", {ABOUT_SPOT}, "ABTGAME"},
                      CloseCase{"LevelChoice", {START_SPOT}, "MAPMENU"},
                      CloseCase{"Puzzle", {START_SPOT, level_spot(1)}, "first_level"}),
    NamedByParam{});

// With a window manager, which gives the dialog the focus its keys need, as
// on a player's desktop: without one, Wine leaves the X focus where it was.
class WindowsHelpDialog : public WindowsGame {
 protected:
  WindowsHelpDialog() { managed = true; }
  WindowManager window_manager{server.display_name()};

  // Plays its way to the first level and presses the help button.
  Window open_help() {
    if (start_game() == 0 || !open_level(1, "first_level")) {
      ADD_FAILURE() << "the first level did not open";
      return 0;
    }
    click_at(HELP_SPOT);
    std::optional<Window> dialog = wait_for_titled(HELP_TITLE);
    if (!dialog) {
      ADD_FAILURE() << "no window titled " << HELP_TITLE << " appeared";
      return 0;
    }
    // Keys reach it once it has the focus.
    EXPECT_TRUE(
        eventually([&] { return focused_window(desktop.get()) == *dialog; }, WINDOW_TIMEOUT));
    return *dialog;
  }

  bool closes() {
    return eventually([&] { return count_titled(HELP_TITLE) == 0; }, WINDOW_TIMEOUT);
  }

  bool stays_open() {
    std::this_thread::sleep_for(SETTLE);
    return count_titled(HELP_TITLE) == 1;
  }
};

// A size in dialog units in pixels, rounded as the dialog manager rounds.
int dialog_pixels(int units, int base_unit, int units_per_base) {
  return (units * base_unit + units_per_base / 2) / units_per_base;
}

// Our dialog manager lays the template out with the base units of Windows's
// System font, 8 pixels across and 16 down. Wine has no System font of its
// own and measures the template's 10-point System face in DejaVu Sans, 15
// pixels down: across it agrees with ours, down its rows are 15 of our 16.
constexpr int WINE_BASE_UNIT_Y = 15;

TEST_F(WindowsHelpDialog, LaysOutTheTemplateAsOurDialogManagerAtTheGameWindowsOrigin) {
  const Resource* resource = find_resource("DIALOG", "#103");
  ASSERT_NE(resource, nullptr);
  const std::optional<DialogTemplate> dialog =
      parse_dialog_template(resource->data, resource->size);
  ASSERT_TRUE(dialog.has_value());
  const std::optional<DialogWindowPlan> ours = plan_dialog(*dialog);
  ASSERT_TRUE(ours.has_value());
  ASSERT_EQ(ours->controls.size(), 3u);
  const DialogControl& picture = ours->controls[0];
  ASSERT_EQ(picture.kind, ControlKind::STATIC_BITMAP);
  ASSERT_EQ((Size{ours->client_width, ours->client_height}), HELP_CLIENT);
  ASSERT_EQ(picture.place,
            (PixelRect{PICTURE_BOX.x, PICTURE_BOX.y, PICTURE_BOX.width, PICTURE_BOX.height}));

  const Window shown_dialog = open_help();
  ASSERT_NE(shown_dialog, 0u);
  const int client_height = dialog_pixels(dialog->height, WINE_BASE_UNIT_Y, 8);
  EXPECT_EQ(drawing_area(desktop.get(), shown_dialog), (Size{ours->client_width, client_height}));
  const std::optional<Rect> dialog_place = placement(desktop.get(), shown_dialog);
  const std::optional<Rect> game_place = placement(desktop.get(), window);
  ASSERT_TRUE(dialog_place && game_place);
  EXPECT_EQ(dialog_place->x, game_place->x);
  EXPECT_EQ(dialog_place->y, game_place->y);

  // The bitmap at its own size where the template puts it, down to the
  // bottom of the client area that cuts it off.
  const Image bitmap = help_picture();
  ASSERT_EQ(bitmap.width, picture.place.width);
  ASSERT_EQ(bitmap.height, picture.place.height);
  const int picture_top = dialog_pixels(dialog->items[0].y, WINE_BASE_UNIT_Y, 8);
  const Rect seen{picture.place.x, picture_top, bitmap.width,
                  std::min(bitmap.height, client_height - picture_top)};
  const Image expected = part_of(bitmap, {0, 0, seen.width, seen.height});
  long off = -1;
  EXPECT_TRUE(eventually(
      [&] {
        std::optional<Image> shown = capture(desktop.get(), shown_dialog);
        off = shown ? pixels_off(part_of(*shown, seen), expected, SCREEN_CHANNEL_TOLERANCE) : -1;
        return off == 0;
      },
      SCREEN_TIMEOUT))
      << off << " pixels of the picture differ from bitmap 102";
}

// The ANSI code page of the prefix's locale: 1252 English, 936 Chinese.
unsigned prefix_code_page() {
  const std::string locale = std::getenv("WINE_LOCALE") ? std::getenv("WINE_LOCALE") : "";
  return locale.starts_with("zh_CN") ? 936 : locale.starts_with("en_US") ? 1252 : 0;
}

// What the help dialog's controls draw with, as the Windows build runs the
// dialog in this prefix (help_dialog_fonts.exe report).
struct DialogFonts {
  unsigned code_page = 0;
  Size client;
  struct Control {
    int id;
    int missing_in_dialog_font;
    int missing;
    bool dialog_font;
  };
  std::vector<Control> controls;
};

std::optional<DialogFonts> dialog_fonts(const std::string& display) {
  Program reporter(WINE, GAME_DIRECTORY, display, {HELP_DIALOG_FONTS, "report"});
  const ProgramEnd end = reporter.wait_for_end(EXIT_TIMEOUT);
  if (!exited_with(end, 0)) {
    ADD_FAILURE() << describe(end);
    return std::nullopt;
  }
  DialogFonts fonts;
  std::istringstream lines(end.error_output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string what;
    words >> what;
    if (what == "code-page") {
      words >> fonts.code_page;
    } else if (what == "client") {
      words >> fonts.client.width >> fonts.client.height;
    } else if (what == "control") {
      DialogFonts::Control control{};
      int same = 0;
      words >> control.id >> control.missing_in_dialog_font >> control.missing >> same;
      control.dialog_font = same == 1;
      fonts.controls.push_back(control);
    }
  }
  return fonts;
}

// The template's 10-point System carries Chinese glyphs only where the code
// page is 936; elsewhere the advice text and the button are given 宋体, and
// where it has them they keep it.
TEST_F(WindowsGame, HelpDialogsControlsDrawEveryCharacterOfTheirTexts) {
  const std::optional<DialogFonts> fonts = dialog_fonts(server.display_name());
  ASSERT_TRUE(fonts.has_value());
  ASSERT_EQ(fonts->code_page, prefix_code_page()) << "the prefix is not of its locale";
  ASSERT_EQ(fonts->controls.size(), 2u) << "the advice text and the button";
  for (const DialogFonts::Control& control : fonts->controls) {
    SCOPED_TRACE("control " + std::to_string(control.id));
    EXPECT_EQ(control.missing, 0);
    EXPECT_EQ(control.dialog_font, fonts->code_page == 936);
    // The fault the other face mends: the template's font lacks the glyphs.
    EXPECT_EQ(control.missing_in_dialog_font > 0, fonts->code_page != 936);
  }
}

// The game's dialog beside the template's as the system's dialog manager
// alone shows it (help_dialog_fonts.exe as-before): of the same size, the
// picture the same; the texts differ where the template's font drew boxes
// and are pixel for pixel the same where it drew them.
TEST_F(WindowsHelpDialog, DrawsItsTextsWhereTheTemplatesFontCannotAndAsBeforeWhereItCan) {
  // Shown, drawn and no longer changing.
  auto steady_capture = [&](Window shown) {
    std::optional<Image> last;
    std::optional<Image> steady;
    EXPECT_TRUE(eventually(
        [&] {
          std::this_thread::sleep_for(milliseconds{300});
          std::optional<Image> now = capture(desktop.get(), shown);
          if (now && last && now->width == last->width && now->height == last->height &&
              pixels_off(*now, *last, 0) == 0) {
            steady = now;
          }
          last = now;
          return steady.has_value();
        },
        SCREEN_TIMEOUT));
    return steady.value_or(Image{});
  };

  const Window game_dialog = open_help();
  ASSERT_NE(game_dialog, 0u);
  std::this_thread::sleep_for(SETTLE);
  const Image games = steady_capture(game_dialog);
  tap_key(desktop.get(), "space");
  ASSERT_TRUE(closes());

  Program before(WINE, GAME_DIRECTORY, server.display_name(), {HELP_DIALOG_FONTS, "as-before"});
  const std::optional<Window> template_dialog = wait_for_titled(HELP_TITLE);
  ASSERT_TRUE(template_dialog.has_value());
  EXPECT_TRUE(eventually([&] { return focused_window(desktop.get()) == *template_dialog; },
                         WINDOW_TIMEOUT));
  std::this_thread::sleep_for(SETTLE);
  const Image templates = steady_capture(*template_dialog);
  tap_key(desktop.get(), "space");
  EXPECT_TRUE(exited_with(before.wait_for_end(EXIT_TIMEOUT), 0));

  ASSERT_EQ((Size{games.width, games.height}), (Size{templates.width, templates.height}));
  // The band of the texts above the picture, which starts 26 units down.
  const int picture_top = dialog_pixels(26, WINE_BASE_UNIT_Y, 8);
  const Rect texts{0, 0, games.width, picture_top};
  const Rect picture{0, picture_top, games.width, games.height - picture_top};
  EXPECT_EQ(pixels_off(part_of(games, picture), part_of(templates, picture), 0), 0);
  const long texts_off = pixels_off(part_of(games, texts), part_of(templates, texts), 0);
  if (prefix_code_page() == 936) {
    EXPECT_EQ(texts_off, 0);
  } else {
    EXPECT_GT(texts_off, 0) << "the texts are drawn as the template's font draws them";
  }
}

enum class Closing { SPACE, CLICK_ON_BUTTON };

struct ClosingCase {
  const char* name;
  Closing way;
};

class WindowsHelpClosing : public WindowsHelpDialog,
                           public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(WindowsHelpClosing, ClosesTheDialogAndGivesTheGameBackItsMouse) {
  const Window dialog = open_help();
  ASSERT_NE(dialog, 0u);
  switch (GetParam().way) {
    case Closing::SPACE:
      tap_key(desktop.get(), "space");
      break;
    case Closing::CLICK_ON_BUTTON:
      click(desktop.get(), dialog, HELP_BUTTON_MIDDLE.x, HELP_BUTTON_MIDDLE.y);
      break;
  }
  ASSERT_TRUE(closes());
  EXPECT_TRUE(shows("first_level"));
  click_at(MAP_SPOT);
  EXPECT_TRUE(shows("MAPMENU"));
}

INSTANTIATE_TEST_SUITE_P(, WindowsHelpClosing,
                         ::testing::Values(ClosingCase{"Space", Closing::SPACE},
                                           ClosingCase{"ClickOnButton", Closing::CLICK_ON_BUTTON}),
                         NamedByParam{});

enum class Dismissal { ESCAPE, CLOSE_REQUEST };

struct DismissalCase {
  const char* name;
  Dismissal way;
};

class WindowsHelpStaying : public WindowsHelpDialog,
                           public ::testing::WithParamInterface<DismissalCase> {};

TEST_P(WindowsHelpStaying, LeavesTheDialogOpenUntilSpace) {
  const Window dialog = open_help();
  ASSERT_NE(dialog, 0u);
  switch (GetParam().way) {
    case Dismissal::ESCAPE:
      tap_key(desktop.get(), "Escape");
      break;
    case Dismissal::CLOSE_REQUEST:
      request_close(desktop.get(), dialog);
      break;
  }
  EXPECT_TRUE(stays_open());
  tap_key(desktop.get(), "space");
  EXPECT_TRUE(closes());
}

INSTANTIATE_TEST_SUITE_P(, WindowsHelpStaying,
                         ::testing::Values(DismissalCase{"Escape", Dismissal::ESCAPE},
                                           DismissalCase{"CloseRequest", Dismissal::CLOSE_REQUEST}),
                         NamedByParam{});

// What Wine does, not the game's rule. On Windows the focused push button is
// the default one and Enter presses it, closing the dialog, as our dialog
// manager does on X11 (e2e.HelpDialogClosing). Wine's dialog manager leaves
// Enter to the default button alone when the focused push button is not one:
// the template's button is a plain push button, so Enter sends IDOK without
// the button's handle, which the dialog procedure ignores. A Wine that closes
// it fails this test, which then has done its work.
using WinesDialogManager = WindowsHelpDialog;

TEST_F(WinesDialogManager, LeavesTheHelpDialogOpenOnEnterToAPlainPushButton) {
  const Window dialog = open_help();
  ASSERT_NE(dialog, 0u);
  tap_key(desktop.get(), "Return");
  EXPECT_TRUE(stays_open());
  tap_key(desktop.get(), "space");
  EXPECT_TRUE(closes());
}

}  // namespace
