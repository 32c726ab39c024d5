/*
 * Turns the result of waiting for a picture into a test assertion and keeps the evidence when it
 * fails. The check of a window and the check of a place on the screen differ only in how they
 * wait; both pass the match to one judging step. That step builds file names from the running test
 * and a running number, then saves the images for comparison.
 */
#include "tests/e2e/shown_images.h"

#include <algorithm>
#include <string>

#include "tests/desktop/png_file.h"

namespace game_under_test {

namespace {

// The running test's full name, fit for a file name.
std::string test_file_stem() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "image";
  // Names of parameterized tests contain slashes, which would be taken for directories: "A/B.C/D"
  // becomes "A_B.C_D".
  std::replace_if(
      name.begin(), name.end(), [](char c) { return c == '/' || c == ' '; }, '_');
  return name;
}

::testing::AssertionResult judged(const x_desktop::ImageMatch& match,
                                  const x_desktop::Image& expected, int channel_tolerance) {
  if (match.matched) return ::testing::AssertionSuccess();
  // Several comparisons of one test may fail: each gets files of its own.
  static int failures = 0;
  // The count belongs to the whole process and does not start again with each test, so a first
  // failure in a later test may be numbered 3.
  const std::string stem = test_file_stem() + "-" + std::to_string(++failures);
  const std::string expected_file = stem + "-expected.png";
  const std::string shown_file = stem + "-shown.png";
  png_file::write(expected_file, expected);
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  // The expected image is already written by now, so the message can name it even when there is no
  // capture to save beside it.
  if (!match.last_capture)
    return failure << "nothing could be captured; expected image in " << expected_file;
  png_file::write(shown_file, *match.last_capture);
  return failure << match.pixels_off << " pixels differ by more than " << channel_tolerance
                 << " in a channel; shown in " << shown_file << ", expected in " << expected_file;
}

}  // namespace

::testing::AssertionResult window_shows(Display* display, x_desktop::Window window,
                                        const x_desktop::Image& expected, int channel_tolerance,
                                        long allowed_pixels_off, milliseconds timeout) {
  return judged(x_desktop::wait_for_image(display, window, expected, channel_tolerance,
                                          allowed_pixels_off, timeout),
                expected, channel_tolerance);
}

::testing::AssertionResult screen_shows(Display* display, const x_desktop::Rect& place,
                                        const x_desktop::Image& expected, int channel_tolerance,
                                        long allowed_pixels_off, milliseconds timeout) {
  return judged(x_desktop::wait_for_screen_image(display, place, expected, channel_tolerance,
                                                 allowed_pixels_off, timeout),
                expected, channel_tolerance);
}

}  // namespace game_under_test
