// The help dialog as the player meets it: opened from the puzzle screen's
// help button, a second window over the game's, closed only by its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <thread>

#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"
#include "tests/e2e/played_game.h"
#include "tests/e2e/shown_images.h"
#include "tests/support/test_names.h"

namespace {

using namespace played_game;

// Where the dialog's parts lie in its client area, in pixels.
constexpr Rect PICTURE_BOX{14, 52, 400, 280};
constexpr int BUTTON_X = 336;  // the middle of the close button
constexpr int BUTTON_Y = 29;

constexpr int LEVEL = 10;

// X's StaticGravity: the place asked for is the client area's.
constexpr int STATIC_GRAVITY = 10;

class HelpDialog : public PlayedGame {
 protected:
  // Starts the game and plays its way to the puzzle screen of LEVEL.
  void SetUp() override {
    PlayedGame::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(open_level(LEVEL));
  }

  // Presses the help button and waits for the dialog's window.
  Window open_help() {
    click_at(HELP_SPOT);
    std::optional<Window> dialog =
        wait_for_window_titled(desktop.get(), HELP_TITLE, WINDOW_TIMEOUT);
    if (!dialog) {
      ADD_FAILURE() << "no window titled " << HELP_TITLE << " appeared";
      return 0;
    }
    // Keys reach it once it has the focus.
    EXPECT_TRUE(
        eventually([&] { return focused_window(desktop.get()) == *dialog; }, WINDOW_TIMEOUT));
    return *dialog;
  }

  bool closes() { return wait_until_no_window_titled(desktop.get(), HELP_TITLE, WINDOW_TIMEOUT); }

  bool stays_open() {
    std::this_thread::sleep_for(SETTLE);
    return !windows_titled(desktop.get(), HELP_TITLE).empty();
  }

  const Image puzzle = puzzle_screen(LEVEL);
};

TEST_F(HelpDialog, IsASecondWindowOwnedByTheGameOverItsDrawingArea) {
  Window dialog = open_help();
  ASSERT_NE(dialog, 0u);
  EXPECT_EQ(net_wm_name(desktop.get(), dialog), HELP_TITLE);
  EXPECT_EQ(wm_name(desktop.get(), dialog), HELP_TITLE);
  EXPECT_EQ(transient_for(desktop.get(), dialog), window);
  EXPECT_EQ(drawing_area(desktop.get(), dialog), (Size{428, 346}));
  std::optional<Rect> dialog_place = placement(desktop.get(), dialog);
  std::optional<Rect> game_place = placement(desktop.get(), window);
  ASSERT_TRUE(dialog_place && game_place);
  EXPECT_EQ(dialog_place->x, game_place->x);
  EXPECT_EQ(dialog_place->y, game_place->y);
}

TEST_F(HelpDialog, AsksTheWindowManagerForAFixedModalDialogWithoutCloseBoxOrMenu) {
  Window dialog = open_help();
  ASSERT_NE(dialog, 0u);
  const std::vector<std::string> type = atom_names(desktop.get(), dialog, "_NET_WM_WINDOW_TYPE");
  EXPECT_EQ(type, std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});
  const std::vector<std::string> state = atom_names(desktop.get(), dialog, "_NET_WM_STATE");
  EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_MODAL"), state.end());

  // Motif hints: flags, functions, decorations.
  const std::vector<long> motif = property_items(desktop.get(), dialog, "_MOTIF_WM_HINTS");
  ASSERT_GE(motif.size(), 3u);
  constexpr long FUNCTIONS_GIVEN = 1, DECORATIONS_GIVEN = 2;
  constexpr long ALL = 1, FUNC_RESIZE = 2, FUNC_MINIMIZE = 8, FUNC_MAXIMIZE = 16, FUNC_CLOSE = 32;
  constexpr long DECOR_RESIZEH = 4, DECOR_TITLE = 8, DECOR_MENU = 16, DECOR_MINIMIZE = 32,
                 DECOR_MAXIMIZE = 64;
  ASSERT_EQ(motif[0] & (FUNCTIONS_GIVEN | DECORATIONS_GIVEN), FUNCTIONS_GIVEN | DECORATIONS_GIVEN);
  EXPECT_EQ(motif[1] & (ALL | FUNC_RESIZE | FUNC_MINIMIZE | FUNC_MAXIMIZE | FUNC_CLOSE), 0);
  EXPECT_EQ(motif[2] & (ALL | DECOR_RESIZEH | DECOR_MENU | DECOR_MINIMIZE | DECOR_MAXIMIZE), 0);
  EXPECT_NE(motif[2] & DECOR_TITLE, 0);

  std::optional<SizeLimits> limits = size_limits(desktop.get(), dialog);
  ASSERT_TRUE(limits.has_value());
  EXPECT_EQ(limits->smallest, (Size{428, 346}));
  EXPECT_EQ(limits->largest, (Size{428, 346}));
  EXPECT_EQ(window_gravity(desktop.get(), dialog), STATIC_GRAVITY);
}

TEST_F(HelpDialog, ShowsItsPictureAtItsOwnSizeBelowTheAdviceAndTheButton) {
  const Image expected = help_picture();
  ASSERT_EQ(expected.width, 400);
  ASSERT_EQ(expected.height, 280);
  Window dialog = open_help();
  ASSERT_NE(dialog, 0u);
  ASSERT_TRUE(eventually(
      [&] {
        std::optional<Image> shown = capture(desktop.get(), dialog);
        return shown &&
               pixels_off(part_of(*shown, PICTURE_BOX), expected, SCREEN_CHANNEL_TOLERANCE) == 0;
      },
      SCREEN_TIMEOUT));
  // The advice and the button's caption are dark text on the light face above it.
  std::optional<Image> shown = capture(desktop.get(), dialog);
  ASSERT_TRUE(shown.has_value());
  auto dark_pixels = [&](const Rect& place) {
    const Image part = part_of(*shown, place);
    return std::count_if(part.pixels.begin(), part.pixels.end(),
                         [](std::uint32_t p) { return (p & 0xFF) < 0x40 && (p >> 16) < 0x40; });
  };
  EXPECT_GT(dark_pixels({14, 14, 228, 36}), 200);
  EXPECT_GT(dark_pixels({262, 18, 148, 22}), 100);
  EXPECT_EQ(dark_pixels({14, 2, 400, 10}), 0);
}

enum class Closing { ENTER, SPACE, CLICK_ON_BUTTON };

struct ClosingCase {
  const char* name;
  Closing way;
};

void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }

class HelpDialogClosing : public HelpDialog, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(HelpDialogClosing, ClosesTheDialogAndGivesTheGameBackItsMouse) {
  Window dialog = open_help();
  ASSERT_NE(dialog, 0u);
  switch (GetParam().way) {
    case Closing::ENTER:
      tap_key(desktop.get(), "Return");
      break;
    case Closing::SPACE:
      tap_key(desktop.get(), "space");
      break;
    case Closing::CLICK_ON_BUTTON:
      click(desktop.get(), dialog, BUTTON_X, BUTTON_Y);
      break;
  }
  ASSERT_TRUE(closes());
  EXPECT_TRUE(shows(puzzle));
  // The game takes presses again: the map button leads to the level choice.
  click(desktop.get(), window, 375, 250);
  EXPECT_TRUE(shows(picture("MAPMENU")));
}

INSTANTIATE_TEST_SUITE_P(, HelpDialogClosing,
                         ::testing::Values(ClosingCase{"Enter", Closing::ENTER},
                                           ClosingCase{"Space", Closing::SPACE},
                                           ClosingCase{"ClickOnButton", Closing::CLICK_ON_BUTTON}),
                         NamedByParam{});

enum class Dismissal { ESCAPE, ALT_F4, CLOSE_REQUEST, PRESS_ON_BUTTON_RELEASED_OUTSIDE };

struct DismissalCase {
  const char* name;
  Dismissal way;
};

void PrintTo(const DismissalCase& c, std::ostream* out) { *out << c.name; }

class HelpDialogStaying : public HelpDialog, public ::testing::WithParamInterface<DismissalCase> {};

TEST_P(HelpDialogStaying, LeavesTheDialogOpenAndWorking) {
  Window dialog = open_help();
  ASSERT_NE(dialog, 0u);
  switch (GetParam().way) {
    case Dismissal::ESCAPE:
      tap_key(desktop.get(), "Escape");
      break;
    case Dismissal::ALT_F4:
      tap_key(desktop.get(), "F4", {"Alt_L"});
      break;
    case Dismissal::CLOSE_REQUEST:
      request_close(desktop.get(), dialog);
      break;
    case Dismissal::PRESS_ON_BUTTON_RELEASED_OUTSIDE:
      press_button(desktop.get(), dialog, BUTTON_X, BUTTON_Y);
      move_pointer(desktop.get(), dialog, BUTTON_X, 150);
      release_button(desktop.get(), dialog, BUTTON_X, 150);
      break;
  }
  EXPECT_TRUE(stays_open());
  tap_key(desktop.get(), "Return");
  EXPECT_TRUE(closes());
}

INSTANTIATE_TEST_SUITE_P(, HelpDialogStaying,
                         ::testing::Values(DismissalCase{"Escape", Dismissal::ESCAPE},
                                           DismissalCase{"AltF4", Dismissal::ALT_F4},
                                           DismissalCase{"CloseRequest", Dismissal::CLOSE_REQUEST},
                                           DismissalCase{
                                               "PressOnButtonReleasedOutside",
                                               Dismissal::PRESS_ON_BUTTON_RELEASED_OUTSIDE}),
                         NamedByParam{});

TEST_F(HelpDialog, GameWindowIgnoresClicksAndItsCloseBoxWhileTheDialogIsOpen) {
  // Level 10's soldier at column 1, row 4 steps down into the free cell below.
  const Rect free_cell{50, 250, 50, 50};
  const Image soldier = picture("BING");
  press_button(desktop.get(), window, 75, 225);
  move_pointer(desktop.get(), window, 75, 265);
  release_button(desktop.get(), window, 75, 265);
  auto soldier_below = [&] {
    std::optional<Image> shown = capture(desktop.get(), window);
    return shown && pixels_off(part_of(*shown, free_cell), soldier, SCREEN_CHANNEL_TOLERANCE) <=
                        SCREEN_PIXELS_ALLOWED_OFF;
  };
  ASSERT_TRUE(eventually(soldier_below, SCREEN_TIMEOUT));

  Window dialog = open_help();
  ASSERT_NE(dialog, 0u);
  // The dialog covers all but a strip at the right: the reset and help
  // buttons show there, and the game's close box.
  click(desktop.get(), window, 460, 250);
  click(desktop.get(), window, 460, 175);
  request_close(desktop.get(), window);
  std::this_thread::sleep_for(SETTLE);
  EXPECT_TRUE(game->running());
  EXPECT_FALSE(windows_titled(desktop.get(), HELP_TITLE).empty());

  // Clicks on the game window leave the keyboard with the dialog.
  tap_key(desktop.get(), "Return");
  ASSERT_TRUE(closes());
  // Nothing of what was pressed meanwhile acts afterwards either: no reset,
  // no second dialog, no end.
  std::this_thread::sleep_for(SETTLE);
  EXPECT_TRUE(soldier_below());
  EXPECT_TRUE(windows_titled(desktop.get(), HELP_TITLE).empty());
  EXPECT_TRUE(game->running());
  // The close box works again.
  request_close(desktop.get(), window);
  EXPECT_TRUE(exited_with(game->wait_for_end(EXIT_TIMEOUT), 0));
}

TEST_F(HelpDialog, OpensAgainJustAsTheFirstTime) {
  Window first = open_help();
  ASSERT_NE(first, 0u);
  std::this_thread::sleep_for(SETTLE);
  std::optional<Image> first_look = capture(desktop.get(), first);
  ASSERT_TRUE(first_look.has_value());
  tap_key(desktop.get(), "Return");
  ASSERT_TRUE(closes());

  Window second = open_help();
  ASSERT_NE(second, 0u);
  EXPECT_EQ(placement(desktop.get(), second)->x, placement(desktop.get(), window)->x);
  EXPECT_TRUE(window_shows(desktop.get(), second, *first_look, 0, 0)) << "the first showing";
}

}  // namespace
