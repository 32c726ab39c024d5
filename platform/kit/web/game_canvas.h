// Platform layer only: the page's canvas that shows the game window's
// content; its pointer events go to canvas_input.h.
#pragma once

// Makes the canvas width×height pixels (window_content() must be that size
// by then); it shows from its first painting on.
void open_game_canvas(int width, int height);
bool game_canvas_open();

// The window's content changed; the canvas shows it at the game's next wait.
void note_canvas_content_changed();
// Copies the window's content onto the canvas when it changed: wherever the
// game hands the page back to the browser.
void present_game_canvas();
// Every wait of the game on the page: the canvas shows what was drawn since
// the last one, then the page has the thread until it brings the game an
// input (page_wait.h).
void wait_showing_game_canvas();
