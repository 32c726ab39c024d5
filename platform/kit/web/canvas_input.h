// Platform layer only: the game canvas's pointer events, which the page hands
// the game as they come, queued as the desktop's mouse messages.
#pragma once

// From now on the canvas's pointer events are queued as they come.
void start_canvas_input();

// While disabled, as under a modal dialog, the canvas's pointer events are
// dropped as they come, never queued for later.
void set_game_canvas_enabled(bool enabled);
