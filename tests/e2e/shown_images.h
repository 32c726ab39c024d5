// What a window or the screen shows, compared with what it should show, as
// test assertions. On a mismatch the last capture and the expected image are
// written as PNG files into the test's working directory, and the failure
// names them.
#pragma once

#include <gtest/gtest.h>

#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"

namespace game_under_test {

::testing::AssertionResult window_shows(Display* display, x_desktop::Window window,
                                        const x_desktop::Image& expected,
                                        int channel_tolerance = SCREEN_CHANNEL_TOLERANCE,
                                        long allowed_pixels_off = SCREEN_PIXELS_ALLOWED_OFF,
                                        milliseconds timeout = SCREEN_TIMEOUT);

::testing::AssertionResult screen_shows(Display* display, const x_desktop::Rect& place,
                                        const x_desktop::Image& expected,
                                        int channel_tolerance = SCREEN_CHANNEL_TOLERANCE,
                                        long allowed_pixels_off = SCREEN_PIXELS_ALLOWED_OFF,
                                        milliseconds timeout = SCREEN_TIMEOUT);

}  // namespace game_under_test
