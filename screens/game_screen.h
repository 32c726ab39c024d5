// The puzzle screen: the board on the left, the panel with its four buttons
// on the right.
#pragma once

#include "screens/screen.h"

// True when (px, py) lies in the w×h rectangle whose top-left pixel is (x, y).
constexpr bool point_in_rect(int px, int py, int x, int y, int w, int h) {
  return x <= px && px < x + w && y <= py && py < y + h;
}

// A board cell's side in pixels, as the screen draws it and reads presses.
constexpr int CELL_SIZE = 50;

// A drag moves the selected piece only when it is longer than this, in pixels,
// along its main direction.
constexpr int DRAG_THRESHOLD = 30;

// Plays the level until the player goes back to the level choice, through
// the map button or by a press once the level is won; returns
// SCREEN_LEVEL_SELECT. Expects nothing selected and no move recorded, as the
// game starts and as this screen leaves them.
Screen run_game_screen(int level);

// Composes the whole puzzle screen in frame and copies it to the window in
// one copy.
void draw_game_screen();

// Leaves frame and the window as draw_game_screen would, composing and
// copying only the pixels whose pictures the moves since the last
// composition changed: nothing at all when the board is as it was. The
// panel and texts stay as the whole composition of this level drew them; a
// first composition, another level or title, or a change that reaches beyond
// the board's interior composes the whole screen.
void draw_game_screen_changes();

// Lets frame's memory go as the puzzle screen is left, before a screen of its
// own decodes its picture: the next composition is whole and takes it again.
void let_go_of_game_screen();

// Readies in the background the fonts and fixed texts every puzzle screen
// draws, so that the first one composed costs what any later one does. Only
// the first call does anything: what it readies stays ready.
void prepare_game_screen_texts();
