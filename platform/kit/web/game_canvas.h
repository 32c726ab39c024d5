// Platform layer only: the page's canvas that shows the game window's
// content, and the pointer input it takes while enabled.
#pragma once

// Makes the canvas width×height pixels and starts taking its pointer events
// (window_content() must be that size by then); it shows from its first
// painting on.
void open_game_canvas(int width, int height);
bool game_canvas_open();

// The window's content changed; the canvas shows it at the game's next wait.
void note_canvas_content_changed();
// Copies the window's content onto the canvas when it changed.
void present_game_canvas();

// While disabled, as under a modal dialog, the canvas's pointer events are
// dropped as they come, never queued for later.
void set_game_canvas_enabled(bool enabled);
