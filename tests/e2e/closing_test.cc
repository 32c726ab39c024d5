// Closing the window, as a window manager does for its close box, ends the
// game with status 0 whatever it is doing, with nothing on stderr (where the
// sanitizer build would report any fault of the ending).
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"
#include "tests/e2e/shown_images.h"
#include "tests/support/test_seed.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;

class Closing : public ::testing::Test {
 protected:
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
};

TEST_F(Closing, TheMenuWindowEndsTheGameWithStatusZero) {
  std::unique_ptr<Program> game = start(game_executable(), server.display_name());
  std::optional<Window> window = wait_for_window_titled(desktop.get(), TITLE, WINDOW_TIMEOUT);
  ASSERT_TRUE(window.has_value()) << "the game " << describe(game->wait_for_end(milliseconds{0}));
  ASSERT_TRUE(window_shows(desktop.get(), *window, menu_picture()));

  request_close(desktop.get(), *window);
  ProgramEnd end = game->wait_for_end(EXIT_TIMEOUT);
  EXPECT_TRUE(exited_with(end, 0)) << "the game " << describe(end);
  EXPECT_TRUE(end.error_output.empty()) << end.error_output;
  EXPECT_TRUE(wait_until_no_window_titled(desktop.get(), TITLE, WINDOW_TIMEOUT));
}

TEST_F(Closing, AtRandomMomentsOfDrawingEndsCleanlyEveryTime) {
  constexpr int RUNS = 30;
  constexpr int LONGEST_DELAY_MS = 300;
  const unsigned seed = test_seed();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_ms(0, LONGEST_DELAY_MS);

  for (int run = 1; run <= RUNS; ++run) {
    int delay = delay_ms(random);
    SCOPED_TRACE("run " + std::to_string(run) + ", closed " + std::to_string(delay) +
                 " ms after the window appeared, seed " + std::to_string(seed));
    std::unique_ptr<Program> game = start(drawing_game_executable(), server.display_name());
    std::optional<Window> window = wait_for_window_titled(desktop.get(), TITLE, WINDOW_TIMEOUT);
    ASSERT_TRUE(window.has_value()) << "the game " << describe(game->wait_for_end(milliseconds{0}));

    std::this_thread::sleep_for(milliseconds{delay});
    request_close(desktop.get(), *window);
    ProgramEnd end = game->wait_for_end(EXIT_TIMEOUT);
    EXPECT_TRUE(exited_with(end, 0)) << "the game " << describe(end);
    EXPECT_TRUE(end.error_output.empty()) << end.error_output;
    // The next copy must not meet this one's window.
    ASSERT_TRUE(wait_until_no_window_titled(desktop.get(), TITLE, WINDOW_TIMEOUT));
  }
}

}  // namespace
