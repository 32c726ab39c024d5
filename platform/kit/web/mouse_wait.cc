// The page's one thread is the game's: waiting hands it back to the browser,
// whose pointer events then queue their messages and wake the game.
#include "platform/kit/back_end.h"
#include "platform/kit/web/game_canvas.h"

void wait_for_input(std::unique_lock<std::mutex>& queue_lock,
                    std::condition_variable& /*arrived*/) {
  queue_lock.unlock();
  wait_showing_game_canvas();
  queue_lock.lock();
}
