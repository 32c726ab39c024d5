#include "screens/menus.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "platform/kit/graphics.h"
#include "puzzle/board.h"
#include "screens/game_screen.h"
#include "screens/pictures.h"

namespace {

// Waits for a left press on one of the buttons, tested in order; returns
// that button's index. Everything else is discarded.
std::size_t wait_for_button(std::span<const MenuButton> buttons) {
  for (;;) {
    // Moves alone never wake the wait.
    wait_for_mouse_event_other_than_move();
    const MouseEvent event = next_mouse_event();
    if (event.message != WM_LBUTTONDOWN) continue;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      if (menu_button_hit(buttons[i], event.x, event.y)) return i;
    }
  }
}

}  // namespace

Screen run_main_menu() {
  const MenuButton buttons[] = {START_BUTTON, ABOUT_BUTTON};
  show_screen_picture(&MENU);
  // While the player looks at the menu, the puzzle screen's pictures and
  // texts are made ready, so that the first level opens as quickly as any
  // later one.
  start_loading_pictures();
  prepare_game_screen_texts();
  return wait_for_button(buttons) == 0 ? SCREEN_LEVEL_SELECT : SCREEN_ABOUT;
}

Screen run_level_select() {
  // The twelve levels, then return.
  std::array<MenuButton, LEVEL_COUNT + 1> buttons;
  std::copy(LEVEL_BUTTONS.begin(), LEVEL_BUTTONS.end(), buttons.begin());
  buttons.back() = RETURN_BUTTON;
  show_screen_picture(&MAPMENU);
  const std::size_t chosen = wait_for_button(buttons);
  if (chosen == LEVEL_COUNT) return SCREEN_MAIN_MENU;
  game_state.CurrentLevel = static_cast<int>(chosen) + 1;
  return SCREEN_GAME;
}

Screen run_about_screen() {
  const MenuButton buttons[] = {RETURN_BUTTON};
  show_screen_picture(&ABTGAME);
  wait_for_button(buttons);
  return SCREEN_MAIN_MENU;
}
