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
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialogs/dialog_controls.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/kit/internal/resources.h"
#include "puzzle/level_file.h"
#include "tests/e2e/game_under_test.h"
#include "tests/e2e/x_desktop.h"
#include "tests/support/scratch_dir.h"
#include "tools/levelcheck/solver.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;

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

// Long enough for a dialog that was going to close to have closed.
constexpr milliseconds SETTLE{1500};
// Ample for the game under Wine to take in one drag before the next.
constexpr milliseconds BETWEEN_DRAGS{300};

std::optional<Image> read_ppm(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  int width = 0;
  int height = 0;
  int maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  if (!in || magic != "P6" || maximum != 255) return std::nullopt;
  Image image{width, height, {}};
  for (int k = 0; k < width * height; ++k) {
    unsigned char rgb[3];
    if (!in.read(reinterpret_cast<char*>(rgb), sizeof rgb)) return std::nullopt;
    image.pixels.push_back(std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2]);
  }
  return image;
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
    std::optional<Image> image = read_ppm(drawn_dir.path() / (name + ".ppm"));
    if (!image) ADD_FAILURE() << "the Windows build drew no " << name;
    return image.value_or(Image{});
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
  // The archive made afresh from the Windows build, then unpacked elsewhere.
  const ScratchDir made;
  const ScratchDir unpacked;
  const std::string archive = (made.path() / WINDOWS_ARCHIVE).string() + ".zip";
  const std::string make_and_unpack = std::string("'") + CPACK_COMMAND + "' -G ZIP --config '" +
                                      WINDOWS_CPACK_CONFIG + "' -B '" + made.path().string() +
                                      "' >/dev/null && cd '" + unpacked.path().string() + "' && '" +
                                      CMAKE_COMMAND + "' -E tar xf '" + archive + "'";
  ASSERT_EQ(std::system(make_and_unpack.c_str()), 0);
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
    [](const auto& info) { return std::string(info.param.name); });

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
    [](const auto& info) { return std::string(info.param.name); });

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
                         [](const auto& info) { return std::string(info.param.name); });

// Wine's dialog manager, unlike ours, leaves Enter to the default button
// alone when the focused push button is not one: the template's button is a
// plain push button, so Enter sends IDOK without the button's handle, which
// the dialog procedure ignores.
enum class Dismissal { ENTER, ESCAPE, CLOSE_REQUEST };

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
    case Dismissal::ENTER:
      tap_key(desktop.get(), "Return");
      break;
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
                         ::testing::Values(DismissalCase{"Enter", Dismissal::ENTER},
                                           DismissalCase{"Escape", Dismissal::ESCAPE},
                                           DismissalCase{"CloseRequest", Dismissal::CLOSE_REQUEST}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
