// Files the game cannot read as it should: a descriptor limit so low that
// the level and font files cannot be opened, and a first level without a
// title. The game plays on with what it has, says once for each file why it
// could not read it, and ends with status 0 when its window is closed.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"
#include "tests/e2e/shown_images.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_names.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;

// Long enough for a board that is going to show to have shown.
constexpr milliseconds BOARD_TIMEOUT{3000};

struct FirstLevelPlayed {
  bool board_shown = false;  // the board of level 1's shipped file
  ProgramEnd end;
};

// Through the menu and the level choice into level 1, however its board and
// texts show, then the window closed.
FirstLevelPlayed play_first_level_and_close(Display* desktop, Program& game) {
  FirstLevelPlayed played;
  std::optional<Window> window = wait_for_window_titled(desktop, TITLE, WINDOW_TIMEOUT);
  EXPECT_TRUE(window.has_value()) << "the game " << describe(game.wait_for_end(milliseconds{0}));
  if (!window) return played;
  EXPECT_TRUE(window_shows(desktop, *window, menu_picture()));
  click(desktop, *window, START_SPOT.x, START_SPOT.y);
  EXPECT_TRUE(window_shows(desktop, *window, picture("MAPMENU")));
  click(desktop, *window, level_spot(1).x, level_spot(1).y);
  const Image level_choice = picture("MAPMENU");
  EXPECT_TRUE(eventually(
      [&] {
        std::optional<Image> shown = capture(desktop, *window);
        return shown && pixels_off(*shown, level_choice, SCREEN_CHANNEL_TOLERANCE) > 10000;
      },
      SCREEN_TIMEOUT))
      << "level 1 did not open";
  played.board_shown = wait_for_board(desktop, *window, level_cells(1), BOARD_TIMEOUT).matched;
  request_close(desktop, *window);
  played.end = game.wait_for_end(EXIT_TIMEOUT);
  return played;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct LimitCase {
  const char* name;
  unsigned long descriptors;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class DescriptorLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(DescriptorLimit, SaysOnceForEachFileWhyItCannotBeRead) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' runtime checks memory through a pipe of its own, which a
  // limit this low leaves no room for: it would report faults that are not.
  GTEST_SKIP() << "the sanitizers need descriptors of their own";
#endif
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  Surroundings surroundings;
  surroundings.descriptor_limit = GetParam().descriptors;
  std::unique_ptr<Program> game = start(game_executable(), server.display_name(), surroundings);
  const FirstLevelPlayed played = play_first_level_and_close(desktop.get(), *game);
  const ProgramEnd& end = played.end;
  EXPECT_TRUE(exited_with(end, 0)) << "the game " << describe(end);
  // Which files fail depends on which are open at that moment; each that
  // does is named once, with the reason, and a level that shows as walls is
  // among them.
  const std::regex level_line("vennork: cannot read the level \"关卡/关卡1[0-2]?\\.map\": .+");
  const std::regex font_line(
      "vennork: (cannot open the font \"[^\"]+\": .+|no font for the face \"[^\"]+\": .+)");
  std::map<std::string, int> ours;
  for (const std::string& line : lines_of(end.error_output)) {
    if (!line.starts_with("vennork: ")) continue;  // fontconfig's own
    ++ours[line];
    EXPECT_TRUE(std::regex_match(line, level_line) || std::regex_match(line, font_line)) << line;
  }
  for (const auto& [line, count] : ours) EXPECT_EQ(count, 1) << line;
  if (!played.board_shown) {
    EXPECT_EQ(ours.count("vennork: cannot read the level \"关卡/关卡1.map\": Too many open files"),
              1u)
        << "level 1 shows no board, and nothing says why; stderr:\n"
        << end.error_output;
  }
}

INSTANTIATE_TEST_SUITE_P(, DescriptorLimit,
                         ::testing::Values(LimitCase{"Six", 6}, LimitCase{"Seven", 7},
                                           LimitCase{"Eight", 8}, LimitCase{"Nine", 9}),
                         NamedByParam{});

// Level 1's title is readied in the background when the menu first shows; a
// title that gives no text leaves nothing behind (the sanitizer build's leak
// check would say so) and the game plays and ends as with any other.
struct FirstLevelCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const FirstLevelCase& c, std::ostream* out) { *out << c.name; }

class TitlelessFirstLevel : public ::testing::TestWithParam<FirstLevelCase> {};

TEST_P(TitlelessFirstLevel, PlaysAndEndsCleanly) {
  ScratchDir game_directory;
  game_directory.write_level(1, GetParam().bytes);
  for (int level = 2; level <= 12; ++level)
    game_directory.write_level(level, level_cells(level) + "\nT" + std::to_string(level));
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
  Program game(game_executable(), game_directory.path().string(), server.display_name());
  const ProgramEnd end = play_first_level_and_close(desktop.get(), game).end;
  EXPECT_TRUE(exited_with(end, 0)) << "the game " << describe(end);
  EXPECT_TRUE(end.error_output.empty()) << end.error_output;
}

INSTANTIATE_TEST_SUITE_P(
    , TitlelessFirstLevel,
    ::testing::Values(FirstLevelCase{"EmptyFile", ""}, FirstLevelCase{"CellsOnly", level_cells(1)},
                      FirstLevelCase{"CellsAndALineBreak", level_cells(1) + "\n"},
                      // A lead byte of GBK with no second byte: nothing to decode.
                      FirstLevelCase{"UndecodableTitle", level_cells(1) + "\n\x81"}),
    NamedByParam{});

}  // namespace
