// The displays a player's game may meet. One that cannot be opened, or on
// which the window cannot be made, ends the game at once with status 1 and
// one line saying what failed and on which display; every true-colour depth
// shows the screens; a display that shows no true colour ends it the same way.
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"
#include "tests/e2e/shown_images.h"
#include "tests/support/test_names.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;

// The game ends within milliseconds; the bound only tells an end from a hang,
// even on a loaded machine and in the sanitizer build.
constexpr milliseconds PROMPT_EXIT_TIMEOUT{10000};

// A display number no server of ours takes: they are chosen from the lowest free.
std::string display_without_server() { return ":" + std::to_string(60000 + getpid() % 5000); }

bool is_one_line_about(const std::string& output, const std::string& display,
                       const std::string& what) {
  const std::regex line("vennork: " + what + " \"" + display + "\": [^\n]+\n");
  return std::regex_match(output, line);
}

struct UnopenableCase {
  const char* name;
  bool server_runs;                // else DISPLAY names a display no server runs on
  bool display_named;              // else DISPLAY is not set at all
  unsigned long descriptor_limit;  // 0: as the test's own
};

void PrintTo(const UnopenableCase& c, std::ostream* out) { *out << c.name; }

class UnopenableDisplay : public ::testing::TestWithParam<UnopenableCase> {};

TEST_P(UnopenableDisplay, EndsAtOnceWithStatusOneAndOneLine) {
  const UnopenableCase& c = GetParam();
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' runtime checks memory through a pipe of its own, which a
  // limit this low leaves no room for: it would report faults that are not.
  if (c.descriptor_limit != 0) GTEST_SKIP() << "the sanitizers need descriptors of their own";
#endif
  std::optional<PrivateXServer> server;
  if (c.server_runs) server.emplace();
  const std::string display = !c.display_named ? ""
                              : server         ? server->display_name()
                                               : display_without_server();
  Surroundings surroundings;
  if (!c.display_named) surroundings.environment.emplace_back("DISPLAY", std::nullopt);
  if (c.descriptor_limit != 0) surroundings.descriptor_limit = c.descriptor_limit;

  std::unique_ptr<Program> game = start(game_executable(), display, surroundings);
  const ProgramEnd end = game->wait_for_end(PROMPT_EXIT_TIMEOUT);

  EXPECT_TRUE(exited_with(end, 1)) << "the game " << describe(end);
  EXPECT_TRUE(is_one_line_about(end.error_output, display, "cannot open the display"))
      << end.error_output;
  if (server) {
    Connection desktop = connect(server->display_name());
    EXPECT_TRUE(windows_titled(desktop.get(), TITLE).empty()) << "a game window stayed";
  }
}

// With four descriptors the game's own connection leaves SDL none; with five,
// SDL opens one of its two.
INSTANTIATE_TEST_SUITE_P(Displays, UnopenableDisplay,
                         ::testing::Values(UnopenableCase{"NoDisplayNamed", false, false, 0},
                                           UnopenableCase{"NoServerOnTheDisplay", false, true, 0},
                                           UnopenableCase{"FourDescriptors", true, true, 4},
                                           UnopenableCase{"FiveDescriptors", true, true, 5}),
                         NamedByParam{});

struct DepthCase {
  const char* name;
  int depth;
  int channel_tolerance;
};

void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }

class TrueColourDepth : public ::testing::TestWithParam<DepthCase> {};

// Where the help dialog's picture lies in its client area.
constexpr Rect HELP_PICTURE_BOX{14, 52, 400, 280};

TEST_P(TrueColourDepth, ShowsTheScreensAndTheHelpDialog) {
  const int tolerance = GetParam().channel_tolerance;
  PrivateXServer server(GetParam().depth);
  Connection desktop = connect(server.display_name());
  std::unique_ptr<Program> game = start(game_executable(), server.display_name());
  std::optional<Window> window = wait_for_window_titled(desktop.get(), TITLE, WINDOW_TIMEOUT);
  ASSERT_TRUE(window.has_value()) << "the game " << describe(game->wait_for_end(milliseconds{0}));
  ASSERT_TRUE(window_shows(desktop.get(), *window, menu_picture(), tolerance));
  click(desktop.get(), *window, START_SPOT.x, START_SPOT.y);
  ASSERT_TRUE(window_shows(desktop.get(), *window, picture("MAPMENU"), tolerance));
  click(desktop.get(), *window, level_spot(1).x, level_spot(1).y);
  ASSERT_TRUE(window_shows(desktop.get(), *window, puzzle_screen(1), tolerance));

  click(desktop.get(), *window, HELP_SPOT.x, HELP_SPOT.y);
  std::optional<Window> dialog = wait_for_window_titled(desktop.get(), HELP_TITLE, WINDOW_TIMEOUT);
  ASSERT_TRUE(dialog.has_value()) << "the help dialog did not open";
  const Image expected = help_picture();
  long off = -1;
  EXPECT_TRUE(eventually(
      [&] {
        const std::optional<Image> shown = capture(desktop.get(), *dialog);
        off = shown ? pixels_off(part_of(*shown, HELP_PICTURE_BOX), expected, tolerance) : -1;
        return off >= 0 && off <= SCREEN_PIXELS_ALLOWED_OFF;
      },
      SCREEN_TIMEOUT))
      << off << " pixels of the help picture differ by more than " << tolerance;
}

// 16 bits keep 5 of red's and blue's 8 and 6 of green's: a channel comes back
// up to 8 off. 24 and 30 bits keep all 8. On 8 bits the window gets a
// DirectColor visual of 3, 3 and 2 bits: blue comes back up to 43 off.
INSTANTIATE_TEST_SUITE_P(
    Depths, TrueColourDepth,
    ::testing::Values(DepthCase{"EightBits", 8, 43}, DepthCase{"SixteenBits", 16, 9},
                      DepthCase{"TwentyFourBits", 24, SCREEN_CHANNEL_TOLERANCE},
                      DepthCase{"ThirtyBits", 30, SCREEN_CHANNEL_TOLERANCE}),
    NamedByParam{});

// A desktop whose windows get the 8-bit PseudoColor visual, as SDL's
// SDL_VIDEO_X11_WINDOW_VISUALID has them get it: colours there come from a
// palette, which the game has no way to fill.
TEST(PseudoColourVisual, EndsWithStatusOneAndOneLineInsteadOfShowingBlack) {
  PrivateXServer server(8);
  Connection desktop = connect(server.display_name());
  const std::optional<unsigned long> visual = pseudo_colour_visual(desktop.get());
  ASSERT_TRUE(visual.has_value()) << "the 8-bit server offers no PseudoColor visual";
  Surroundings surroundings;
  surroundings.environment.emplace_back("SDL_VIDEO_X11_WINDOW_VISUALID", std::to_string(*visual));
  std::unique_ptr<Program> game = start(game_executable(), server.display_name(), surroundings);
  const ProgramEnd end = game->wait_for_end(PROMPT_EXIT_TIMEOUT);

  EXPECT_TRUE(exited_with(end, 1)) << "the game " << describe(end);
  EXPECT_TRUE(is_one_line_about(end.error_output, server.display_name(),
                                "cannot show the game on the display"))
      << end.error_output;
}

}  // namespace
