// Where drawing goes: the window's own copy of its content, or a Picture.
// Callers hold the kit lock.
#pragma once

#include "platform/graphics.h"

// The kit's copy of the window's content; 0×0 until the window opens.
Picture& window_content();

Picture& draw_target();
bool drawing_on_window();
