// The order of the screens: each screen's result is the next to run.
#pragma once

#include "screens/screen.h"

// Runs the screen's loop once and returns the screen it leads to; the puzzle
// screen plays game_state.CurrentLevel.
Screen run_screen(Screen screen);

// Runs the screens one after the other from the first, for as long as the game
// runs. The mouse queue carries on from one screen to the next, so the release
// of a press that ended one screen reaches the next.
[[noreturn]] void run_screen_flow(Screen first);
