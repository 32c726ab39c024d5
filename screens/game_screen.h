// The puzzle screen.
#pragma once

// Composes the whole puzzle screen in frame and copies it to the window in
// one copy.
void draw_game_screen();
