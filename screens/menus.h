// The three menu screens: the main menu, the choice of level and the about
// page. Each shows its picture and waits for a left press on one of the
// buttons the picture outlines.
#pragma once

#include <array>

#include "screens/screen.h"

// A button's hit rectangle, both ends included, as its outline is drawn.
struct MenuButton {
  int left;
  int top;
  int right;
  int bottom;
};

constexpr bool menu_button_hit(const MenuButton& button, int x, int y) {
  return button.left <= x && x <= button.right && button.top <= y && y <= button.bottom;
}

constexpr MenuButton START_BUTTON = {150, 125, 350, 175};
constexpr MenuButton ABOUT_BUTTON = {150, 225, 350, 275};
// The same place on the level choice and on the about page.
constexpr MenuButton RETURN_BUTTON = {450, 300, 490, 340};

constexpr int LEVEL_COUNT = 12;
constexpr int LEVEL_BUTTON_COLUMNS = 4;

// Level n's button at index n − 1: three rows of four, row by row from the
// top, each row from the left.
constexpr std::array<MenuButton, LEVEL_COUNT> LEVEL_BUTTONS = [] {
  std::array<MenuButton, LEVEL_COUNT> buttons{};
  for (int i = 0; i < LEVEL_COUNT; ++i) {
    const int row = i / LEVEL_BUTTON_COLUMNS;
    const int col = i % LEVEL_BUTTON_COLUMNS;
    buttons[i] = {30 + 125 * col, 60 + 70 * row, 100 + 125 * col, 90 + 70 * row};
  }
  return buttons;
}();

// Start → SCREEN_LEVEL_SELECT; about → SCREEN_ABOUT.
Screen run_main_menu();
// A level's button sets game_state.CurrentLevel and gives SCREEN_GAME; return
// gives SCREEN_MAIN_MENU.
Screen run_level_select();
// Return → SCREEN_MAIN_MENU.
Screen run_about_screen();
