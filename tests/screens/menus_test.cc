// The three menu screens through the real mouse queue: each shows its picture
// and ends at a left press inside one of the outlines the picture draws,
// outline pixels included. A press that misses must be followed by one that
// hits, so the screen returns; a screen that ended at the miss leaves the
// follow-up queued.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit/graphics.h"
#include "puzzle/board.h"
#include "screens/menus.h"
#include "screens/pictures.h"
#include "tests/screens/screen_driver.h"
#include "tests/support/board_letters.h"

namespace {

struct Point {
  int x, y;
};

std::string at(Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// What one run of a screen leaves behind, read after the screen has returned.
struct Outcome {
  Screen next;
  int level;  // game_state.CurrentLevel afterwards
  std::size_t events_left;
};

// Adds to the driven screen a way to tell which press ended a screen: the count of events left is
// 1 when the tested press did, and 0 when that press was passed over and the follow-up did.
class Menus : public DrivenScreen {
 protected:
  // Runs the screen over the events and a press on follow_up.
  Outcome run(Screen (*screen)(), std::vector<MouseEvent> events, Point follow_up) {
    // CurrentLevel goes back to 0 here, so a level seen afterwards was set by this run and not by
    // an earlier one in the same loop.
    reset_game_state();
    events.push_back(left_press(follow_up.x, follow_up.y));
    queue_mouse_events(events);
    Outcome outcome{screen(), 0, 0};
    outcome.level = game_state.CurrentLevel;
    // Taking the events also empties the queue, so the next run in a test's loop starts with
    // nothing waiting.
    outcome.events_left = take_queued_mouse_events().size();
    return outcome;
  }
};

// START and ABOUT are the middles of the main menu's two buttons, RETURN of the button that the
// level choice and the about page share, LEVEL_1 of the first level's button.
constexpr Point START = {250, 150};
constexpr Point ABOUT = {250, 250};
constexpr Point RETURN = {470, 320};
constexpr Point LEVEL_1 = {65, 75};

TEST_F(Menus, MainMenuLeadsToTheLevelChoiceOrTheAboutPageFromAnyPixelOfTheirOutlines) {
  struct Case {
    Point press;
    Screen next;
  };
  // Three corners and the middle of each outline. The upper button spans x 150 to 350 and y 125 to
  // 175, the lower one the same x and y 225 to 275.
  const Case cases[] = {
      {{150, 125}, SCREEN_LEVEL_SELECT}, {{350, 175}, SCREEN_LEVEL_SELECT},
      {{150, 175}, SCREEN_LEVEL_SELECT}, {START, SCREEN_LEVEL_SELECT},
      {{150, 225}, SCREEN_ABOUT},        {{350, 275}, SCREEN_ABOUT},
      {{350, 225}, SCREEN_ABOUT},        {ABOUT, SCREEN_ABOUT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("a press at " + at(c.press));
    // For the upper button the follow-up leads to the same screen as the tested press, so there
    // only the event left over proves that the first press was taken.
    Outcome outcome = run(run_main_menu, {left_press(c.press.x, c.press.y)}, START);
    EXPECT_EQ(outcome.next, c.next);
    EXPECT_EQ(outcome.events_left, 1u);
  }
}

TEST_F(Menus, MainMenuIgnoresPressesOutsideItsButtons) {
  // One pixel beyond each side of both outlines, such as x 149 and 351 or y 124 and 176, then the
  // gap between them at y 200, and the place of a button that belongs to other screens.
  const Point misses[] = {{149, 150}, {351, 150}, {250, 124}, {250, 176}, {250, 200},
                          {250, 224}, {250, 276}, {149, 250}, {351, 250}, RETURN};
  for (Point p : misses) {
    SCOPED_TRACE("a press at " + at(p));
    Outcome outcome = run(run_main_menu, {left_press(p.x, p.y)}, ABOUT);
    EXPECT_EQ(outcome.next, SCREEN_ABOUT);
    EXPECT_EQ(outcome.events_left, 0u);
  }
}

TEST_F(Menus, LevelChoiceSetsTheLevelOfTheButtonPressed) {
  struct Case {
    Point press;
    int level;
  };
  // Middles lie 125 pixels apart across and 70 down, four to a row: level 7 is the third in the
  // second row, so x = 65 + 2 * 125 = 315 and y = 75 + 70 = 145. An outline reaches 35 pixels to
  // either side of its middle and 15 above and below, which puts level 12's corners at (405, 200)
  // and (475, 230).
  const Case cases[] = {
      // Each button's middle, row by row.
      {{65, 75}, 1},
      {{190, 75}, 2},
      {{315, 75}, 3},
      {{440, 75}, 4},
      {{65, 145}, 5},
      {{190, 145}, 6},
      {{315, 145}, 7},
      {{440, 145}, 8},
      {{65, 215}, 9},
      {{190, 215}, 10},
      {{315, 215}, 11},
      {{440, 215}, 12},
      // Outline corners and other points inside.
      {{30, 60}, 1},
      {{100, 90}, 1},
      {{405, 200}, 12},
      {{475, 230}, 12},
      {{300, 75}, 3},
      {{200, 215}, 10},
      {{475, 160}, 8},
      {{155, 130}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("a press at " + at(c.press));
    // RETURN leads to the main menu with no level set, so a level press that was passed over fails
    // all three checks below.
    Outcome outcome = run(run_level_select, {left_press(c.press.x, c.press.y)}, RETURN);
    EXPECT_EQ(outcome.next, SCREEN_GAME);
    EXPECT_EQ(outcome.level, c.level);
    EXPECT_EQ(outcome.events_left, 1u);
  }
}

TEST_F(Menus, ReturnLeadsBackToTheMainMenuFromTheLevelChoiceAndTheAboutPage) {
  for (Screen (*screen)() : {run_level_select, run_about_screen}) {
    for (Point p : {Point{450, 300}, Point{490, 340}, Point{490, 300}, RETURN}) {
      SCOPED_TRACE((screen == run_about_screen ? "about page" : "level choice") +
                   std::string(", a press at ") + at(p));
      // On the level choice a missed press would let LEVEL_1 start level 1. On the about page
      // LEVEL_1 hits nothing, so there the tested press alone has to end the screen.
      Outcome outcome = run(screen, {left_press(p.x, p.y)}, LEVEL_1);
      EXPECT_EQ(outcome.next, SCREEN_MAIN_MENU);
      EXPECT_EQ(outcome.level, 0);
      EXPECT_EQ(outcome.events_left, 1u);
    }
  }
}

TEST_F(Menus, LevelChoiceIgnoresPressesOutsideItsButtons) {
  // x 101 and 154 are the first and last columns of the gap between levels 1 and 2, whose outlines
  // end at 100 and begin at 155. The next points lie just off level 1's corners or between two
  // rows, (476, 215) is just right of level 12, four surround the return button, and START falls
  // between levels 6 and 7.
  const Point misses[] = {{101, 75},  {154, 75},  {30, 91},   {29, 60},   {30, 59},   {65, 100},
                          {476, 215}, {449, 320}, {491, 320}, {470, 299}, {470, 341}, START};
  for (Point p : misses) {
    SCOPED_TRACE("a press at " + at(p));
    Outcome outcome = run(run_level_select, {left_press(p.x, p.y)}, RETURN);
    EXPECT_EQ(outcome.next, SCREEN_MAIN_MENU);
    EXPECT_EQ(outcome.level, 0);
    EXPECT_EQ(outcome.events_left, 0u);
  }
}

TEST_F(Menus, AboutPageIgnoresPressesOutsideItsButton) {
  // One pixel beyond each side of the return button, then two places that are buttons on the other
  // screens.
  const Point misses[] = {{449, 320}, {491, 320}, {470, 299}, {470, 341}, START, LEVEL_1};
  for (Point p : misses) {
    SCOPED_TRACE("a press at " + at(p));
    Outcome outcome = run(run_about_screen, {left_press(p.x, p.y)}, RETURN);
    EXPECT_EQ(outcome.next, SCREEN_MAIN_MENU);
    // A press wrongly taken as a return would lead to the main menu as well; the empty queue is
    // what shows that it was passed over.
    EXPECT_EQ(outcome.events_left, 0u);
  }
}

// Ties a screen to one press that ends it and to the picture it shows, so that one loop can test
// all three.
struct MenuScreen {
  const char* name;
  Screen (*run)();
  Point button;
  Screen next;  // after a press on the button
  // The game's own picture object, which the screen fills and lets go.
  Picture* picture;
  const char* picture_name;
};

const MenuScreen MENU_SCREENS[] = {
    {"main menu", run_main_menu, START, SCREEN_LEVEL_SELECT, &MENU, "MENU"},
    {"level choice", run_level_select, LEVEL_1, SCREEN_GAME, &MAPMENU, "MAPMENU"},
    {"about page", run_about_screen, RETURN, SCREEN_MAIN_MENU, &ABTGAME, "ABTGAME"},
};

TEST_F(Menus, OnlyALeftPressOnAButtonCounts) {
  const std::uint32_t messages[] = {
      WM_LBUTTONUP,     WM_LBUTTONDBLCLK, WM_MOUSEMOVE, WM_RBUTTONDOWN,   WM_RBUTTONUP,
      WM_RBUTTONDBLCLK, WM_MBUTTONDOWN,   WM_MBUTTONUP, WM_MBUTTONDBLCLK, WM_MOUSEWHEEL};
  for (const MenuScreen& screen : MENU_SCREENS) {
    for (std::uint32_t message : messages) {
      SCOPED_TRACE(testing::Message() << screen.name << ", message 0x" << std::hex << message);
      // Both events fall on the same button, so next is the same whichever of them ended the
      // screen; only the empty queue shows that the first did not count.
      Outcome outcome =
          run(screen.run, {mouse_event(message, screen.button.x, screen.button.y)}, screen.button);
      EXPECT_EQ(outcome.next, screen.next);
      EXPECT_EQ(outcome.events_left, 0u);
    }
  }
  // A double-click report on a level's button chooses nothing.
  Outcome outcome = run(run_level_select, {mouse_event(WM_LBUTTONDBLCLK, 190, 75)}, RETURN);
  // Had the double-click counted, the result would be SCREEN_GAME with level 2.
  EXPECT_EQ(outcome.next, SCREEN_MAIN_MENU);
  EXPECT_EQ(outcome.level, 0);
}

// Each time it runs, as the picture is let go once shown (decoded before, as
// start-up decodes the menu's, or not).
TEST_F(Menus, EachScreenShowsItsPictureOverTheWholeWindowAndLetsItGo) {
  for (const MenuScreen& screen : MENU_SCREENS) {
    SCOPED_TRACE(screen.name);
    // Decoded into a picture of its own, so the expectation does not depend on the state of
    // screen.picture.
    const std::vector<std::uint32_t> expected = decoded_pixels(screen.picture_name);
    ASSERT_EQ(expected.size(), 500u * 350) << "the pictures are carried in the program";
    // In the last pass the picture has already been let go and nothing decodes it ahead, so the
    // screen has to load it again itself.
    for (bool decoded_before : {false, true, false}) {
      if (decoded_before) load_screen_picture(screen.picture);
      // Without this the pixels left by the pass before would satisfy the comparison even if the
      // screen drew nothing.
      fill_window_content(UNDRAWN);
      run(screen.run, {}, screen.button);
      EXPECT_EQ(window_content_pixels(), expected);
      EXPECT_EQ(screen.picture->width, 0) << "the picture is kept after it was shown";
      EXPECT_TRUE(screen.picture->pixels.empty());
    }
  }
}

}  // namespace
