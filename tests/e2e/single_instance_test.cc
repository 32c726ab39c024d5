// One copy per desktop: a copy already running, or a window titled as the
// game's whoever made it, makes a new copy end at once with status 0 and
// without showing anything, even when two start together; a window whose
// title only resembles it does not.
#include <gtest/gtest.h>

#include "tests/desktop/game_under_test.h"
#include "tests/desktop/x_desktop.h"
#include "tests/e2e/shown_images.h"
#include "tests/support/test_names.h"

namespace {

using namespace x_desktop;
using namespace game_under_test;

// A copy stopped by the check has nothing to do, so it must end well within
// this even on a loaded machine.
constexpr milliseconds PROMPT_EXIT_TIMEOUT{10000};

// Each test gets a desktop of its own, so no window of an earlier test can stop a copy here. The
// server is declared first because the connection needs its name, and members are destroyed in
// reverse, so the connection goes before the server.
class SingleInstance : public ::testing::Test {
 protected:
  PrivateXServer server;
  Connection desktop = connect(server.display_name());
};

TEST_F(SingleInstance, SecondCopyEndsAtOnceAndShowsNoWindow) {
  std::unique_ptr<Program> first = start(game_executable(), server.display_name());
  std::optional<Window> first_window = wait_for_window_titled(desktop.get(), TITLE, WINDOW_TIMEOUT);
  ASSERT_TRUE(first_window.has_value()) << "the first copy shows no window";
  // Titled before it is shown: the watch begins once the first copy's window is up.
  ASSERT_TRUE(window_shows(desktop.get(), *first_window, menu_picture()));

  // The watch is set up before the second copy starts, so that a window shown only for a moment is
  // noticed too.
  MapWatch watch(server.display_name());
  std::unique_ptr<Program> second = start(game_executable(), server.display_name());
  ProgramEnd end = second->wait_for_end(PROMPT_EXIT_TIMEOUT);

  EXPECT_TRUE(exited_with(end, 0)) << "the second copy " << describe(end);
  EXPECT_TRUE(end.error_output.empty()) << end.error_output;
  EXPECT_TRUE(watch.windows_mapped().empty()) << "the second copy showed a window";
  // Comparing the whole list catches an added window as well as a first window that was lost or
  // replaced.
  EXPECT_EQ(windows_titled(desktop.get(), TITLE), std::vector<Window>{*first_window});
  EXPECT_TRUE(first->running()) << "the first copy did not survive the second";
}

// Started together, both copies would look for a window before either has
// one; the claim made before the look leaves one of them.
TEST_F(SingleInstance, OfTwoCopiesStartedTogetherOneStays) {
  // Whether the two copies really overlap depends on timing, so one pair could pass by luck; many
  // pairs make that unlikely.
  constexpr int PAIRS = 20;
  for (int pair = 0; pair < PAIRS; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair + 1));
    std::unique_ptr<Program> copies[] = {start(game_executable(), server.display_name()),
                                         start(game_executable(), server.display_name())};
    ASSERT_TRUE(eventually([&] { return !copies[0]->running() || !copies[1]->running(); },
                           PROMPT_EXIT_TIMEOUT))
        << "both copies stay";
    // If copy 0 still runs, copy 1 is the one that ended, and 1 - 1 = 0 picks the one that stayed.
    // If both have ended, copy 1 is taken as the one that stayed, and the checks of its window and
    // of its running fail.
    const int ended = copies[0]->running() ? 1 : 0;
    Program& stayed = *copies[1 - ended];
    // This copy has already been seen to stop, so its end is collected without further waiting.
    const ProgramEnd end = copies[ended]->wait_for_end(milliseconds{0});
    EXPECT_TRUE(exited_with(end, 0)) << "the copy that ended " << describe(end);
    EXPECT_TRUE(end.error_output.empty()) << end.error_output;

    std::optional<Window> window = wait_for_window_titled(desktop.get(), TITLE, WINDOW_TIMEOUT);
    ASSERT_TRUE(window.has_value()) << "the copy that stays shows no window";
    EXPECT_EQ(windows_titled(desktop.get(), TITLE).size(), 1u);
    EXPECT_TRUE(stayed.running());

    request_close(desktop.get(), *window);
    EXPECT_TRUE(exited_with(stayed.wait_for_end(EXIT_TIMEOUT), 0));
    // The pairs share one desktop: a window still titled like the game's would make both copies of
    // the next pair end.
    ASSERT_TRUE(wait_until_no_window_titled(desktop.get(), TITLE, EXIT_TIMEOUT));
  }
}

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class WindowOfAnotherProgram : public SingleInstance,
                               public ::testing::WithParamInterface<TitleStyle> {};

TEST_P(WindowOfAnotherProgram, WithExactlyTheTitleStopsStartUp) {
  // The other program's window comes before the game, which has to find it while starting up.
  ForeignWindow other(server.display_name(), TITLE, GetParam());
  MapWatch watch(server.display_name());
  std::unique_ptr<Program> game = start(game_executable(), server.display_name());
  ProgramEnd end = game->wait_for_end(PROMPT_EXIT_TIMEOUT);

  EXPECT_TRUE(exited_with(end, 0)) << "the game " << describe(end);
  EXPECT_TRUE(end.error_output.empty()) << end.error_output;
  EXPECT_TRUE(watch.windows_mapped().empty()) << "the game showed a window";
  EXPECT_EQ(windows_titled(desktop.get(), TITLE), std::vector<Window>{other.id()});
}

INSTANTIATE_TEST_SUITE_P(EveryTitleStyle, WindowOfAnotherProgram,
                         ::testing::Values(TitleStyle::NET_WM_NAME_AND_WM_NAME,
                                           TitleStyle::NET_WM_NAME_ONLY, TitleStyle::WM_NAME_ONLY),
                         [](const ::testing::TestParamInfo<TitleStyle>& info) {
                           // The result becomes part of the test's name, so it has to differ for
                           // each style and keep to characters that gtest accepts.
                           return title_style_name(info.param);
                         });

// The name is kept apart from the title because the titles hold spaces, dashes and Chinese
// characters, which gtest does not allow in a test's name.
struct ResemblingTitle {
  const char* name;
  std::string title;
};

// Found by gtest through the argument's type, so a failure prints the title itself instead of the
// struct's raw bytes.
void PrintTo(const ResemblingTitle& resembling, std::ostream* out) { *out << resembling.title; }

class WindowWithAResemblingTitle : public SingleInstance,
                                   public ::testing::WithParamInterface<ResemblingTitle> {};

TEST_P(WindowWithAResemblingTitle, DoesNotStopStartUp) {
  ForeignWindow other(server.display_name(), GetParam().title);
  std::unique_ptr<Program> game = start(game_executable(), server.display_name());

  std::optional<Window> window = wait_for_window_titled(desktop.get(), TITLE, WINDOW_TIMEOUT);
  EXPECT_TRUE(window.has_value()) << "the game " << describe(game->wait_for_end(milliseconds{0}));
  // Shows that the other window really bore its title while the game started; without it, a normal
  // start would prove nothing.
  EXPECT_EQ(windows_titled(desktop.get(), GetParam().title), std::vector<Window>{other.id()});
}

// The first case begins with the whole title and the second ends with it, so a game that looked
// for its title at the start, at the end or anywhere within another would fail to open in at least
// one. The shortened titles do the same for a comparison the other way round, and the last differs
// by a single dash in the middle.
INSTANTIATE_TEST_SUITE_P(ContainingOrPartOfIt, WindowWithAResemblingTitle,
                         ::testing::Values(ResemblingTitle{"WithASuffix", TITLE + " - 副本"},
                                           ResemblingTitle{"WithAPrefix", "关于 " + TITLE},
                                           ResemblingTitle{"WithATrailingSpace", TITLE + " "},
                                           ResemblingTitle{"TheGameNameAlone", "Vennork"},
                                           ResemblingTitle{"AllButTheLastCharacter",
                                                           "Vennork——Tasmir编"},
                                           ResemblingTitle{"TheCreditAlone", "Tasmir编写"},
                                           ResemblingTitle{"WithOneDash", "Vennork—Tasmir编写"}),
                         NamedByParam{});

}  // namespace
