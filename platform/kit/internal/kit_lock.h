// Platform layer only: the kit's one lock. Every drawing operation, every Picture's destructor and
// the window thread's repaint take it, and the window thread keeps it while
// it ends the process, so the exit clean-up never releases a Picture under a
// draw in progress on the game thread.
#pragma once

#include <mutex>

std::recursive_mutex& kit_lock();
