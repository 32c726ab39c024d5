#include "platform/kit/internal/kit_lock.h"

std::recursive_mutex& kit_lock() {
  // Never freed: the game thread may still be blocked on it while the exit
  // clean-up runs on the window thread.
  static std::recursive_mutex* const lock = new std::recursive_mutex;
  return *lock;
}
