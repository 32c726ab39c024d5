/*
 * Checks how SDL button, motion and wheel events become the game's mouse events. Small builders
 * make the SDL events, translate() takes each one through mouse_message_from_sdl,
 * queue_mouse_message and next_mouse_event, and the tests compare what comes out. Two things
 * outlive a call to translate(): the window content, opened once at 500×350, and the caller's held
 * mask, which a test passes in again to follow buttons over several events. An event that is
 * queued is taken out again in the same call, so one test leaves nothing behind for the next.
 */
#include "platform/kit/x11/mouse_events.h"
#include "platform/kit/internal/draw_target.h"
#include "platform/kit/mouse.h"
#include "tests/support/test_names.h"

#include <gtest/gtest.h>

namespace {

constexpr int AREA_WIDTH = 500;
constexpr int AREA_HEIGHT = 350;

SDL_Event button_event(Uint32 type, Uint8 button, Uint8 clicks, Sint32 x, Sint32 y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  // The state is derived from the type, so a press cannot be marked released, nor a release
  // pressed.
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = clicks;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// The buttons are a mask of SDL_BUTTON_*MASK bits, zero when none is down.
SDL_Event motion_event(Sint32 x, Sint32 y, Uint32 buttons) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.state = buttons;
  return event;
}

// The pointer's place goes into mouseX and mouseY, because x and y of a wheel event hold the
// amounts scrolled.
SDL_Event wheel_event(Sint32 notches, Uint32 direction, Sint32 x, Sint32 y) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = notches;
  event.wheel.direction = direction;
  event.wheel.mouseX = x;
  event.wheel.mouseY = y;
  return event;
}

// The event the game gets for an SDL event over a 500×350 window, if any.
std::optional<MouseEvent> translate(const SDL_Event& event, Uint32& held, Uint16 modifiers = 0) {
  // A local static is initialised once, so the first call opens the window content and later calls
  // reuse it; the comma expression gives the bool its value.
  static const bool window_opened = (open_window_content(AREA_WIDTH, AREA_HEIGHT), true);
  (void)window_opened;
  // This comes before the queue has its say, so held can follow a button even when the event
  // itself is dropped.
  const std::optional<MouseMessage> message = mouse_message_from_sdl(event, modifiers, held);
  // Nothing comes out either when the SDL event has no message or when the queue turns the message
  // away; next_mouse_event() is called only after something was queued.
  if (!message || !queue_mouse_message(*message)) return std::nullopt;
  return next_mouse_event();
}

// One press or release with SDL's count of quick clicks, and the window message it must turn into.
struct ButtonCase {
  const char* name;
  Uint32 type;
  Uint8 button;
  Uint8 clicks;
  std::uint32_t message;
};

// GoogleTest finds PrintTo by the argument's type and shows the case's name instead of the
// struct's raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }

class ButtonMessage : public testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonMessage, FollowsButtonAndClickCount) {
  const ButtonCase& c = GetParam();
  Uint32 held = 0;
  const std::optional<MouseEvent> mouse =
      translate(button_event(c.type, c.button, c.clicks, 120, 80), held);
  // An assertion, not an expectation, since the checks below dereference the optional.
  ASSERT_TRUE(mouse.has_value());
  EXPECT_EQ(mouse->message, c.message);
  EXPECT_EQ(mouse->x, 120);
  EXPECT_EQ(mouse->y, 80);
  EXPECT_EQ(mouse->wheel, 0);
}

// SDL keeps counting quick presses, while the messages pair them up: counts 1 and 3 give
// WM_LBUTTONDOWN, 2 and 4 give WM_LBUTTONDBLCLK. A release gives the plain UP message even with a
// count of 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonMessage,
    testing::Values(
        ButtonCase{"LeftPress", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, WM_LBUTTONDOWN},
        ButtonCase{"LeftSecondQuickPress", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2,
                   WM_LBUTTONDBLCLK},
        ButtonCase{"LeftThirdQuickPress", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, WM_LBUTTONDOWN},
        ButtonCase{"LeftFourthQuickPress", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 4,
                   WM_LBUTTONDBLCLK},
        ButtonCase{"LeftRelease", SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, WM_LBUTTONUP},
        ButtonCase{"LeftReleaseAfterDoubleClick", SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2,
                   WM_LBUTTONUP},
        ButtonCase{"RightPress", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, WM_RBUTTONDOWN},
        ButtonCase{"RightDoubleClick", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, WM_RBUTTONDBLCLK},
        ButtonCase{"RightRelease", SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 2, WM_RBUTTONUP},
        ButtonCase{"MiddlePress", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, WM_MBUTTONDOWN},
        ButtonCase{"MiddleDoubleClick", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 2,
                   WM_MBUTTONDBLCLK},
        ButtonCase{"MiddleRelease", SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, WM_MBUTTONUP}),
    NamedByParam{});

// A pointer position and whether events there must reach the game.
struct Position {
  const char* name;
  Sint32 x;
  Sint32 y;
  bool inside;
};

void PrintTo(const Position& p, std::ostream* out) { *out << p.name; }

class DrawingArea : public testing::TestWithParam<Position> {};

// Moves, presses, releases and wheel turns alike are queued only over the
// drawing area; a release outside it (X's implicit grab) is dropped.
TEST_P(DrawingArea, OnlyEventsOverItBecomeMessages) {
  const Position& p = GetParam();
  const SDL_Event events[] = {
      motion_event(p.x, p.y, 0),
      button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, p.x, p.y),
      button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, p.x, p.y),
      wheel_event(1, SDL_MOUSEWHEEL_NORMAL, p.x, p.y),
  };
  for (const SDL_Event& event : events) {
    // A new mask for each event keeps the press from affecting the release after it.
    Uint32 held = 0;
    const std::optional<MouseEvent> mouse = translate(event, held);
    ASSERT_EQ(mouse.has_value(), p.inside) << "event type " << event.type;
    if (mouse) {
      EXPECT_EQ(mouse->x, p.x);
      EXPECT_EQ(mouse->y, p.y);
    }
  }
}

// Valid x runs from 0 to 499 and valid y from 0 to 349, so (499, 349) is the last pixel inside,
// and x = 500 or y = 350 is already outside. The four near misses are each out in one coordinate
// only, so that every edge is tested by itself.
INSTANTIATE_TEST_SUITE_P(Cases, DrawingArea,
                         testing::Values(Position{"TopLeftPixel", 0, 0, true},
                                         Position{"BottomRightPixel", 499, 349, true},
                                         Position{"LeftOfIt", -1, 100, false},
                                         Position{"Above", 100, -1, false},
                                         Position{"RightOfIt", 500, 100, false},
                                         Position{"Below", 100, 350, false},
                                         Position{"FarAway", 4000, -3000, false}),
                         NamedByParam{});

// The same mask runs through all four events: left goes down, right joins it, left comes up and
// right stays. The wheel event carries no button state of its own, so the right button it reports
// must come from held.
TEST(MouseButtonsHeld, PressesAndReleasesAreTrackedAcrossEvents) {
  Uint32 held = 0;
  const std::optional<MouseEvent> left_down =
      translate(button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 10, 10), held);
  ASSERT_TRUE(left_down);
  EXPECT_TRUE(left_down->left);
  EXPECT_FALSE(left_down->right || left_down->middle);

  const std::optional<MouseEvent> right_down =
      translate(button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 10, 10), held);
  ASSERT_TRUE(right_down);
  EXPECT_TRUE(right_down->left && right_down->right);

  // The button released is no longer held when its release arrives.
  const std::optional<MouseEvent> left_up =
      translate(button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 10, 10), held);
  ASSERT_TRUE(left_up);
  EXPECT_FALSE(left_up->left);
  EXPECT_TRUE(left_up->right);

  const std::optional<MouseEvent> wheel =
      translate(wheel_event(1, SDL_MOUSEWHEEL_NORMAL, 10, 10), held);
  ASSERT_TRUE(wheel);
  EXPECT_TRUE(wheel->right);
  EXPECT_FALSE(wheel->left);
}

// At x = 600 the release is beyond the 500-pixel width and yields no event. The move that follows,
// with no buttons in its state, must report left as up.
TEST(MouseButtonsHeld, ReleaseOutsideStillCountsAsReleased) {
  Uint32 held = 0;
  translate(button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 10, 10), held);
  EXPECT_FALSE(translate(button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 600, 10), held));
  const std::optional<MouseEvent> move = translate(motion_event(20, 20, 0), held);
  ASSERT_TRUE(move);
  EXPECT_FALSE(move->left);
}

// The mask starts at zero and no press comes first, so left and middle can only be known from the
// motion event.
TEST(MouseMove, TakesButtonsFromTheMotionState) {
  Uint32 held = 0;
  const std::optional<MouseEvent> move =
      translate(motion_event(30, 40, SDL_BUTTON_LMASK | SDL_BUTTON_MMASK), held);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->message, WM_MOUSEMOVE);
  EXPECT_TRUE(move->left && move->middle);
  EXPECT_FALSE(move->right);
  // The motion state is also stored in held, where later events find it.
  EXPECT_EQ(held, Uint32{SDL_BUTTON_LMASK | SDL_BUTTON_MMASK});
}

// Alt and Caps Lock must set neither flag, and Num Lock beside right Shift must not get in its
// way. Reusing held only leaves left marked as down, which these checks do not look at.
TEST(MouseModifiers, CtrlAndShiftOfEitherSide) {
  Uint32 held = 0;
  const SDL_Event press = button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 5, 5);
  const std::optional<MouseEvent> plain = translate(press, held, KMOD_ALT | KMOD_CAPS);
  const std::optional<MouseEvent> left_ctrl = translate(press, held, KMOD_LCTRL);
  const std::optional<MouseEvent> right_shift = translate(press, held, KMOD_RSHIFT | KMOD_NUM);
  ASSERT_TRUE(plain && left_ctrl && right_shift);
  EXPECT_FALSE(plain->ctrl || plain->shift);
  EXPECT_TRUE(left_ctrl->ctrl);
  EXPECT_FALSE(left_ctrl->shift);
  EXPECT_TRUE(right_shift->shift);
  EXPECT_FALSE(right_shift->ctrl);
}

// The notches and direction as SDL gives them, and the signed 16-bit turn expected.
struct WheelCase {
  const char* name;
  Sint32 notches;
  Uint32 direction;
  std::int16_t wheel;
};

void PrintTo(const WheelCase& c, std::ostream* out) { *out << c.name; }

class MouseWheel : public testing::TestWithParam<WheelCase> {};

TEST_P(MouseWheel, Turns120ANotchPositiveAwayFromTheUser) {
  const WheelCase& c = GetParam();
  Uint32 held = 0;
  const std::optional<MouseEvent> mouse =
      translate(wheel_event(c.notches, c.direction, 250, 175), held);
  ASSERT_TRUE(mouse);
  EXPECT_EQ(mouse->message, WM_MOUSEWHEEL);
  EXPECT_EQ(mouse->wheel, c.wheel);
  EXPECT_EQ(mouse->x, 250);
  EXPECT_EQ(mouse->y, 175);
}

// Each notch is worth 120, with the sign reversed for a flipped direction: -2 gives -240, and 3
// flipped gives -360. A turn of 1000 notches would be 120000, which does not fit 16 bits, so it
// stops at 32767 instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Cases, MouseWheel,
    testing::Values(WheelCase{"AwayOneNotch", 1, SDL_MOUSEWHEEL_NORMAL, 120},
                    WheelCase{"TowardTwoNotches", -2, SDL_MOUSEWHEEL_NORMAL, -240},
                    WheelCase{"FlippedAway", -1, SDL_MOUSEWHEEL_FLIPPED, 120},
                    WheelCase{"FlippedToward", 3, SDL_MOUSEWHEEL_FLIPPED, -360},
                    WheelCase{"HugeTurnSaturates", 1000, SDL_MOUSEWHEEL_NORMAL, 32767}),
    NamedByParam{});

// The wheel and button events lie at (10, 10), inside the area, so it is their kind and not their
// place that leaves them without a message.
TEST(MouseMessageFromSdl, OtherEventsGiveNoMessage) {
  Uint32 held = 0;
  SDL_Event sideways = wheel_event(0, SDL_MOUSEWHEEL_NORMAL, 10, 10);
  // Only x is set and the notches are 0, which makes this a purely horizontal scroll.
  sideways.wheel.x = 1;
  EXPECT_FALSE(translate(sideways, held));
  EXPECT_FALSE(translate(button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 10, 10), held));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(translate(key, held));
  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  EXPECT_FALSE(translate(window, held));
}

}  // namespace
