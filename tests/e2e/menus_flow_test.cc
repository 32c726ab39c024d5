// The menus as a player goes through them with the real pointer: each button
// leads to its screen, presses beside the buttons do nothing, and a quick
// second press, which arrives as a double-click, chooses nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/played_game.h"

namespace {

using namespace played_game;

using MenuFlow = PlayedGame;

TEST_F(MenuFlow, EveryMenuButtonLeadsToItsScreenAndBack) {
  click_at(START_SPOT);
  ASSERT_TRUE(shows(picture("MAPMENU")));
  click_at(RETURN_SPOT);
  ASSERT_TRUE(shows(menu_picture()));
  click_at(ABOUT_SPOT);
  ASSERT_TRUE(shows(picture("ABTGAME")));
  click_at(RETURN_SPOT);
  ASSERT_TRUE(shows(menu_picture()));
  // The way round again: nothing of the first is left over.
  click_at(START_SPOT);
  EXPECT_TRUE(shows(picture("MAPMENU")));
}

// Buttons take presses on their outlines, both ends included, and nothing a
// pixel beyond.
TEST_F(MenuFlow, PressesJustBesideTheButtonsDoNothing) {
  const Spot beside_start_and_about[] = {{149, 150}, {351, 150}, {250, 124}, {250, 176},
                                         {149, 250}, {351, 250}, {250, 224}, {250, 276}};
  for (Spot spot : beside_start_and_about) click_at(spot);
  EXPECT_TRUE(keeps_showing(menu_picture()));
  click_at({350, 175});  // the corner of 开始游戏
  ASSERT_TRUE(shows(picture("MAPMENU")));

  const Spot beside_return_and_level_12[] = {{449, 320}, {491, 320}, {470, 299}, {470, 341},
                                             {404, 215}, {476, 215}, {440, 199}, {440, 231}};
  for (Spot spot : beside_return_and_level_12) click_at(spot);
  EXPECT_TRUE(keeps_showing(picture("MAPMENU")));
  click_at({450, 300});  // the corner of the return button
  ASSERT_TRUE(shows(menu_picture()));

  click_at({150, 225});  // the corner of 关于游戏
  ASSERT_TRUE(shows(picture("ABTGAME")));
  for (Spot spot : {Spot{449, 320}, Spot{470, 341}, START_SPOT}) click_at(spot);
  EXPECT_TRUE(keeps_showing(picture("ABTGAME")));
  click_at({490, 340});  // the far corner of the return button
  EXPECT_TRUE(shows(menu_picture()));
}

// (160, 150) lies inside 开始游戏 and inside level 6's button, which takes
// x 155–225, y 130–160 on the level choice.
constexpr Spot START_AND_LEVEL_6{160, 150};

TEST_F(MenuFlow, AQuickSecondPressOnTheLevelChoiceChoosesNoLevel) {
  click_at(START_AND_LEVEL_6);
  click_at(START_AND_LEVEL_6);  // at once: a double-click
  EXPECT_TRUE(keeps_showing(picture("MAPMENU")));
  // Long after, the same press is a press again and chooses level 6.
  click_at(START_AND_LEVEL_6);
  EXPECT_TRUE(shows(puzzle_screen(6)));
}

class LevelChoice : public PlayedGame, public ::testing::WithParamInterface<int> {};

TEST_P(LevelChoice, OpensTheLevelAtItsStartAndItsMapButtonLeadsBack) {
  const int level = GetParam();
  ASSERT_TRUE(open_level(level));
  // The release of the press that chose the level reached this screen and
  // moved nothing: the board is the level file's.
  EXPECT_TRUE(shows_board(level_cells(level)));
  click_at(MAP_SPOT);
  EXPECT_TRUE(shows(picture("MAPMENU")));
}

INSTANTIATE_TEST_SUITE_P(, LevelChoice, ::testing::Range(1, 13),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
