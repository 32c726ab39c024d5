// The puzzle screen: the board on the left, the panel with its four buttons
// on the right.
#pragma once

#include "screens/screen.h"

// True when (px, py) lies in the w×h rectangle whose top-left pixel is (x, y).
constexpr bool point_in_rect(int px, int py, int x, int y, int w, int h) {
  return x <= px && px < x + w && y <= py && py < y + h;
}

// A drag moves the selected piece only when it is longer than this, in pixels,
// along its main direction.
constexpr int DRAG_THRESHOLD = 30;

// Where the most recent press on the board's interior was, in window pixels:
// every release is measured from it.
struct DragOrigin {
  int x = 0;
  int y = 0;
};

// The top-left pixel of a panel button; each is PANEL_BUTTON_SIZE square.
struct PanelButton {
  int x;
  int y;
};

constexpr int PANEL_BUTTON_SIZE = 50;
constexpr PanelButton MAP_BUTTON = {350, 225};
constexpr PanelButton RESET_BUTTON = {425, 225};
constexpr PanelButton UNDO_BUTTON = {350, 150};
constexpr PanelButton HELP_BUTTON = {425, 150};

// Plays the level until the player goes back to the level choice, through
// the map button or by a press once the level is won; returns
// SCREEN_LEVEL_SELECT. Expects nothing selected and no move recorded, as the
// game starts and as this screen leaves them.
Screen run_game_screen(int level);

// Composes the whole puzzle screen in frame and copies it to the window in
// one copy.
void draw_game_screen();

// Readies in the background the fonts and fixed texts every puzzle screen
// draws, so that the first one composed costs what any later one does.
void prepare_game_screen_texts();
