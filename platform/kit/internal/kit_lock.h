// Platform layer only: the kit's one lock. Every drawing operation, every
// Picture's destructor and every repaint take it, and a back end that ends
// the process from a thread of its own (the close box's) keeps it meanwhile,
// so the exit clean-up never releases a Picture under a draw in progress on
// the game thread.
#pragma once

#include <mutex>

std::recursive_mutex& kit_lock();
