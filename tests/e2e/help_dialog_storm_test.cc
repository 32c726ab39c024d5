// The help dialog opened and closed again and again under heavy input, as a
// restless player or a stuck mouse gives it, with and without a window
// manager: the game never ends or freezes on a close, plays on afterwards and
// ends with status 0 and nothing on stderr when its window is closed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <X11/extensions/XTest.h>

#include "tests/e2e/played_game.h"
#include "tests/support/test_names.h"
#include "tests/support/test_seed.h"

namespace {

using namespace played_game;

// 横刀立马, 116 moves from its win: no storm of random drags comes near it.
constexpr int LEVEL = 12;

// The dialog's client area, which lies over the game window's from its
// top-left corner, and the middle of its close button there.
constexpr Size DIALOG_SIZE{428, 346};
constexpr Spot DIALOG_BUTTON{336, 29};

// The map button's square, which a storm leaves alone: the level choice has
// no help button. Presses on the help button land anywhere on its square: a
// second press within a few pixels of the last and soon after it would be
// a double-click, which no button takes.
constexpr Rect MAP_BUTTON{350, 225, 50, 50};
constexpr Rect HELP_BUTTON{425, 150, 50, 50};
// The dialog's button, in the dialog's client area.
constexpr Rect DIALOG_BUTTON_BOX{262, 18, 148, 22};

bool inside(const Rect& place, int x, int y) {
  return x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
}

struct DesktopCase {
  const char* name;
  bool window_manager;
};

void PrintTo(const DesktopCase& c, std::ostream* out) { *out << c.name; }

const auto DESKTOPS =
    ::testing::Values(DesktopCase{"NoWindowManager", false}, DesktopCase{"Openbox", true});

class StormedHelpDialog : public PlayedGame, public ::testing::WithParamInterface<DesktopCase> {
 protected:
  void SetUp() override {
    if (GetParam().window_manager) manager.emplace(server.display_name());
    PlayedGame::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(open_level(LEVEL));
  }

  std::optional<Window> dialog() {
    std::vector<Window> found = client_windows_titled(desktop.get(), HELP_TITLE);
    if (found.empty()) return std::nullopt;
    return found.front();
  }

  // Clicks the dialog's button until the dialog is gone, now at one end of
  // the button and now at the other, so that no click is a double-click.
  ::testing::AssertionResult dialog_closed() {
    int clicks = 0;
    const bool closed = eventually(
        [&] {
          if (!dialog()) return true;
          click(desktop.get(), window, DIALOG_BUTTON.x + (clicks++ % 2 == 0 ? -20 : 20),
                DIALOG_BUTTON.y);
          return wait_until_no_client_titled(milliseconds{200});
        },
        WINDOW_TIMEOUT);
    if (closed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the help dialog stays open; the game "
                                         << describe(game->wait_for_end(milliseconds{0}));
  }

  // The dialog once it has the keyboard's focus, as a player waits for it
  // before pressing a key: asked of the focus rather than of the whole
  // window tree, which a window manager makes large.
  std::optional<Window> focused_dialog() {
    const Window focused = focused_window(desktop.get());
    if (focused == 0 || title(desktop.get(), focused) != HELP_TITLE) return std::nullopt;
    return focused;
  }

  bool wait_until_gone(Window shown, milliseconds timeout) {
    return eventually([&] { return !drawing_area(desktop.get(), shown); }, timeout);
  }

  bool wait_until_no_client_titled(milliseconds timeout) {
    return eventually([&] { return !dialog(); }, timeout);
  }

  // Whatever the storm did to the board and wherever the game's queue
  // stands, once the dialog is closed the level plays on and the game
  // closes cleanly.
  void expect_game_plays_on_and_closes_cleanly() {
    ASSERT_TRUE(game->running()) << "the game " << describe(game->wait_for_end(milliseconds{0}));
    ASSERT_TRUE(dialog_closed());
    expect_level_12_to_play_on_after_reset_and_close_cleanly();
  }

  std::optional<WindowManager> manager;
};

// Every kind of input a player's mouse and keyboard give, at random over the
// game window and the dialog: moves, presses and drags, double-clicks, the
// wheel, the right and middle buttons, presses on the help button, Escape
// and Tab. None of them closes the dialog.
// Another client that moves the pointer without pause over the dialog's
// area while it is asked to, as a second mouse or a tablet would. It rests
// while the player presses the help button, so that the game's queue is not
// full of its moves then.
class PointerMover {
 public:
  PointerMover(const std::string& display_name, Window window, unsigned seed)
      : thread_([this, display_name, window, seed] { run(display_name, window, seed); }) {}
  ~PointerMover() {
    done_ = true;
    thread_.join();
  }
  PointerMover(const PointerMover&) = delete;
  PointerMover& operator=(const PointerMover&) = delete;

  void start() { moving_ = true; }
  // Returns once the last move is made.
  void rest() {
    moving_ = false;
    std::lock_guard wait(moving_now_);
  }

 private:
  void run(const std::string& display_name, Window window, unsigned seed) {
    Connection other = connect(display_name);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> x(0, DIALOG_SIZE.width - 1), y(0, DIALOG_SIZE.height - 1);
    while (!done_) {
      std::lock_guard move(moving_now_);
      if (moving_) {
        move_pointer(other.get(), window, x(random), y(random));
      } else {
        std::this_thread::sleep_for(milliseconds{1});
      }
    }
  }

  std::mutex moving_now_;  // held for each move
  std::atomic<bool> moving_ = false;
  std::atomic<bool> done_ = false;
  std::thread thread_;
};

void press_and_release(Display* display, Window window, unsigned button, Spot spot) {
  press_button(display, window, spot.x, spot.y, button);
  release_button(display, window, spot.x, spot.y, button);
}

class InputStorm {
 public:
  InputStorm(Display* display, Window window, unsigned seed)
      : display_(display), window_(window), random_(seed) {}

  void next() {
    switch (static_cast<Action>(pick_(random_))) {
      case Action::MOVE:
        move_pointer(display_, window_, any_x(), any_y());
        return;
      case Action::CLICK:
        press_at(1, pressable_spot());
        return;
      case Action::DRAG:
        drag();
        return;
      case Action::DOUBLE_CLICK:
        double_click(pressable_spot());
        return;
      case Action::WHEEL:
        wheel();
        return;
      case Action::RIGHT_OR_MIDDLE_CLICK:
        press_at(std::uniform_int_distribution<unsigned>(2, 3)(random_), any_spot());
        return;
      case Action::HELP_BUTTON:
        press_at(1, help_spot());
        return;
      case Action::ESCAPE:
        tap_key(display_, "Escape");
        return;
      case Action::TAB:
        tap_key(display_, "Tab");
        return;
    }
  }

  // One of the ways to close the dialog: Enter, Space, a click or a
  // double-click on its button.
  void close_dialog() {
    switch (std::uniform_int_distribution<int>(0, 3)(random_)) {
      case 0:
        tap_key(display_, "Return");
        return;
      case 1:
        tap_key(display_, "space");
        return;
      case 2:
        press_at(1, button_spot());
        return;
      default:
        double_click(button_spot());
        return;
    }
  }

  Spot help_spot() {
    return {std::uniform_int_distribution<int>(HELP_BUTTON.x, HELP_BUTTON.x + 49)(random_),
            std::uniform_int_distribution<int>(HELP_BUTTON.y, HELP_BUTTON.y + 49)(random_)};
  }

  // No button stays held once the storm is over.
  void let_go() {
    for (unsigned button = 1; button <= 3; ++button)
      release_button(display_, window_, HELP_SPOT.x, HELP_SPOT.y, button);
  }

 private:
  int any_x() { return std::uniform_int_distribution<int>(0, 499)(random_); }
  int any_y() { return std::uniform_int_distribution<int>(0, 349)(random_); }
  Spot any_spot() { return {any_x(), any_y()}; }

  // Anywhere but the dialog's button and the map button.
  Spot pressable_spot() {
    for (;;) {
      const Spot spot = any_spot();
      if (!inside(MAP_BUTTON, spot.x, spot.y) && !inside(DIALOG_BUTTON_BOX, spot.x, spot.y))
        return spot;
    }
  }

  Spot button_spot() {
    return {std::uniform_int_distribution<int>(DIALOG_BUTTON.x - 30, DIALOG_BUTTON.x + 30)(random_),
            DIALOG_BUTTON.y};
  }

  void press_at(unsigned button, Spot spot) { press_and_release(display_, window_, button, spot); }

  void double_click(Spot spot) {
    press_at(1, spot);
    press_at(1, spot);
  }

  void drag() {
    const Spot from = pressable_spot();
    press_button(display_, window_, from.x, from.y);
    for (int step = 0; step < 3; ++step) move_pointer(display_, window_, any_x(), any_y());
    const Spot to = pressable_spot();
    release_button(display_, window_, to.x, to.y);
  }

  void wheel() {
    const unsigned button = std::uniform_int_distribution<unsigned>(4, 5)(random_);
    const Spot spot = any_spot();
    for (int notch = 0; notch < 5; ++notch) press_at(button, spot);
  }

  // In the order of their weights below.
  enum class Action {
    MOVE,
    CLICK,
    DRAG,
    DOUBLE_CLICK,
    WHEEL,
    RIGHT_OR_MIDDLE_CLICK,
    HELP_BUTTON,
    ESCAPE,
    TAB
  };

  Display* display_;
  Window window_;
  std::mt19937 random_;
  std::discrete_distribution<int> pick_{40, 10, 8, 4, 12, 6, 8, 6, 6};
};

// Enough closes under input for a close that races it to have come many
// times. Each round waits for the game, so a slow machine only takes longer.
constexpr int STORM_ROUNDS = 100;
constexpr int ACTIONS_WHILE_OPEN = 20;
// Long enough for an opening or a close to show on a loaded machine, short
// enough that input lost to the game's full queue is soon given again.
constexpr milliseconds RETRY{1000};

TEST_P(StormedHelpDialog, RandomInputAsItOpensAndClosesAHundredTimesLeavesTheGamePlaying) {
  const unsigned seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  InputStorm storm(desktop.get(), window, seed);
  PointerMover mover(server.display_name(), window, seed);
  int rounds = 0;
  for (; rounds < STORM_ROUNDS && game->running(); ++rounds) {
    // The help button until the dialog shows with the focus: a press that
    // comes while the game's queue is full is lost, as the game means it to be.
    std::optional<Window> opened;
    if (!eventually(
            [&] {
              const Spot spot = storm.help_spot();
              click(desktop.get(), window, spot.x, spot.y);
              return eventually([&] { return (opened = focused_dialog()).has_value(); }, RETRY);
            },
            WINDOW_TIMEOUT)) {
      break;
    }
    for (int i = 0; i < ACTIONS_WHILE_OPEN; ++i) storm.next();
    // A way to close it, with another client's pointer moving over it
    // while it closes, until it has.
    const bool closed = eventually(
        [&] {
          storm.close_dialog();
          mover.start();
          const bool gone = wait_until_gone(*opened, RETRY);
          mover.rest();
          return gone;
        },
        WINDOW_TIMEOUT);
    if (!closed) break;
  }
  storm.let_go();
  EXPECT_EQ(rounds, STORM_ROUNDS) << "round " << rounds + 1 << ": the dialog did not "
                                  << (dialog() ? "close" : "open") << "; the game "
                                  << (game->running()
                                          ? "runs"
                                          : describe(game->wait_for_end(milliseconds{0})));
  expect_game_plays_on_and_closes_cleanly();
}

// Another client's pointer moves without pause over the dialog as it closes
// with Enter, again and again.
constexpr int CYCLES_UNDER_MOVING_POINTER = 300;
constexpr milliseconds MOVING_BEFORE_CLOSE{5};

TEST_P(StormedHelpDialog, OpensAndClosesThreeHundredTimesUnderAMovingPointer) {
  PointerMover mover(server.display_name(), window, test_seed());
  int cycles = 0;
  int presses = 0;
  for (; cycles < CYCLES_UNDER_MOVING_POINTER && game->running(); ++cycles) {
    // Now at one corner of the help button, now at the other, until the
    // dialog shows with the focus.
    std::optional<Window> opened;
    const bool open = eventually(
        [&] {
          click_at(presses++ % 2 == 0 ? Spot{HELP_BUTTON.x + 10, HELP_BUTTON.y + 10}
                                      : Spot{HELP_BUTTON.x + 40, HELP_BUTTON.y + 40});
          return eventually([&] { return (opened = focused_dialog()).has_value(); }, RETRY);
        },
        WINDOW_TIMEOUT);
    if (!open) break;
    mover.start();
    std::this_thread::sleep_for(MOVING_BEFORE_CLOSE);
    tap_key(desktop.get(), "Return");
    const bool closed = wait_until_gone(*opened, WINDOW_TIMEOUT);
    mover.rest();
    if (!closed) break;
  }
  EXPECT_EQ(cycles, CYCLES_UNDER_MOVING_POINTER)
      << "cycle " << cycles + 1 << ": the dialog " << (dialog() ? "did not close" : "did not open")
      << "; the game "
      << (game->running() ? "runs" : describe(game->wait_for_end(milliseconds{0})));
  expect_game_plays_on_and_closes_cleanly();
}

// Memory, in kB, that the game has held at its most, from /proc.
long peak_resident_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Four other clients at once, each moving the pointer and turning the wheel
// as fast as the server takes it, now and then with a click, over the
// board's columns below the dialog's button and, past the dialog's lower
// edge, over the game window: far more than the game reads at once.
void storm_of_moves_and_wheels(const std::string& display_name, Window window, unsigned seed) {
  constexpr int CLIENTS = 4;
  constexpr int TURNS_EACH = 2000;
  constexpr int TURNS_BETWEEN_CLICKS = 50;
  constexpr int TURNS_BETWEEN_SYNCS = 100;
  std::vector<std::thread> clients;
  for (int client = 0; client < CLIENTS; ++client) {
    clients.emplace_back([&display_name, window, seed, client] {
      Connection other = connect(display_name);
      Display* display = other.get();
      const Rect origin = placement(display, window).value_or(Rect{});
      std::mt19937 random(seed + client);
      std::uniform_int_distribution<int> x(0, 299), y(60, 349);
      for (int turn = 0; turn < TURNS_EACH; ++turn) {
        XTestFakeMotionEvent(display, DefaultScreen(display), origin.x + x(random),
                             origin.y + y(random), CurrentTime);
        const unsigned wheel = turn % 2 == 0 ? 4 : 5;
        XTestFakeButtonEvent(display, wheel, True, CurrentTime);
        XTestFakeButtonEvent(display, wheel, False, CurrentTime);
        if (turn % TURNS_BETWEEN_CLICKS == 0) {
          XTestFakeButtonEvent(display, 1, True, CurrentTime);
          XTestFakeButtonEvent(display, 1, False, CurrentTime);
        }
        // Unsynced in between, so that the server is never kept waiting.
        if (turn % TURNS_BETWEEN_SYNCS == 0) XSync(display, False);
      }
      XSync(display, False);
    });
  }
  for (std::thread& client : clients) client.join();
}

// Without a window manager, as the pointer crosses between the dialog and
// the game window most directly.
class HelpDialogMemory : public PlayedGame {
 protected:
  void SetUp() override {
    PlayedGame::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(open_level(LEVEL));
  }
};

constexpr int STORMS = 3;
// Whatever arrives while the dialog is open, the game keeps within a few MB
// of what the same input costs it without the dialog.
constexpr long MEMORY_ALLOWED_FOR_THE_DIALOG_KB = 6 * 1024;

TEST_F(HelpDialogMemory, AStormOverTheOpenDialogCostsAboutWhatOneWithoutDoes) {
#if defined(__SANITIZE_ADDRESS__)
  // Every block freed waits in the sanitizer's quarantine before it is used
  // again, so what the game holds there is the sanitizer's measure.
  GTEST_SKIP() << "the address sanitizer holds freed memory back from reuse";
#endif
  const unsigned seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  for (int storm = 0; storm < STORMS; ++storm) {
    storm_of_moves_and_wheels(server.display_name(), window, seed + 100 * storm);
  }
  ASSERT_TRUE(game->running()) << "the game " << describe(game->wait_for_end(milliseconds{0}));
  const long without_dialog_kb = peak_resident_kb(game->pid());
  ASSERT_GT(without_dialog_kb, 0);

  ASSERT_TRUE(eventually(
      [&] {
        click_at(HELP_SPOT);
        return eventually(
            [&] { return title(desktop.get(), focused_window(desktop.get())) == HELP_TITLE; },
            RETRY);
      },
      WINDOW_TIMEOUT));
  for (int storm = 0; storm < STORMS; ++storm) {
    storm_of_moves_and_wheels(server.display_name(), window, seed + 100 * (STORMS + storm));
  }
  ASSERT_TRUE(game->running()) << "the game " << describe(game->wait_for_end(milliseconds{0}));
  const long with_dialog_kb = peak_resident_kb(game->pid());
  EXPECT_LE(with_dialog_kb, without_dialog_kb + MEMORY_ALLOWED_FOR_THE_DIALOG_KB)
      << "without the dialog " << without_dialog_kb << " kB, with it " << with_dialog_kb << " kB";

  // Still a dialog that closes with Enter, over a game that ends cleanly.
  tap_key(desktop.get(), "Return");
  ASSERT_TRUE(eventually([&] { return client_windows_titled(desktop.get(), HELP_TITLE).empty(); },
                         WINDOW_TIMEOUT));
  ProgramEnd end = close_window();
  EXPECT_TRUE(exited_with(end, 0)) << "the game " << describe(end);
  EXPECT_TRUE(end.error_output.empty()) << end.error_output;
}

INSTANTIATE_TEST_SUITE_P(, StormedHelpDialog, DESKTOPS, NamedByParam{});

}  // namespace
