// The queue of mouse messages between the window thread, which appends, and
// the game thread, which removes (graphics.h). Each operation is atomic.
#pragma once

#include "platform/graphics.h"

// False when the queue already holds MOUSE_QUEUE_CAPACITY events: the new one
// is dropped and the older ones stay.
bool append_mouse_event(const MouseEvent& event);
