// The window thread queues the mouse's input, and the queue's append wakes
// the game thread.
#include "platform/kit/back_end.h"

void wait_for_input(std::unique_lock<std::mutex>& queue_lock, std::condition_variable& arrived) {
  arrived.wait(queue_lock);
}
