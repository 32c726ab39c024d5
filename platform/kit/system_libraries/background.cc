#include "platform/kit/background.h"

#include <thread>

void run_in_background(void (*work)()) {
  // Detached: the process ends through exit, never by joining it.
  std::thread(work).detach();
}
