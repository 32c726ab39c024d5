// What only the web kit has, run under node: the page's pointer events as
// the desktop's mouse messages, and its GBK encoder. The kit's one suite
// (tests/kit) runs on the web kit in the browser (kit_suite_test.py).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/back_end.h"
#include "platform/kit/internal/draw_target.h"
#include "platform/kit/mouse.h"
#include "platform/kit/web/pointer_messages.h"

namespace {

constexpr int WIDTH = 500;
constexpr int HEIGHT = 350;

// time_ms is the clock that double-clicks are judged by. Buttons are numbered as in the browser's
// pointer events: 0 left, 1 middle, 2 right.
PointerInput press(int x, int y, double time_ms, int button = 0) {
  return {.kind = PointerInput::DOWN,
          .button = button,
          .buttons = 1,
          .x = x,
          .y = y,
          .time_ms = time_ms};
}

// buttons is 0 because nothing is held any more once the button is up.
PointerInput release(int x, int y, double time_ms, int button = 0) {
  return {
      .kind = PointerInput::UP, .button = button, .buttons = 0, .x = x, .y = y, .time_ms = time_ms};
}

// The event the game gets for a pointer event over a 500×350 canvas, if any.
std::optional<MouseEvent> queued_event(const PointerInput& input, PointerHistory& history) {
  // The static's initialiser opens the content once, on the first call, and the comma expression
  // gives it a value to hold. Places are judged against this size, so it must be open before a
  // message is queued.
  static const bool canvas_opened = (open_window_content(WIDTH, HEIGHT), true);
  (void)canvas_opened;
  const std::optional<MouseMessage> message = mouse_message_from_pointer(input, history);
  // An event can be dropped at either step, by giving no message or by the queue refusing it;
  // next_mouse_event is reached only when a message has been queued.
  if (!message || !queue_mouse_message(*message)) return std::nullopt;
  return next_mouse_event();
}

// The messages a run of events gives, 0 for an event that gives none.
std::vector<std::uint32_t> messages_of(const std::vector<PointerInput>& inputs) {
  // One history serves the whole run, since a double-click depends on the press before it, and a
  // new one for each run keeps a case from pairing with the last press of another.
  PointerHistory history;
  std::vector<std::uint32_t> messages;
  for (const PointerInput& input : inputs) {
    const std::optional<MouseEvent> event = queued_event(input, history);
    // The 0 keeps the results in step with the inputs, so a case also shows which event was
    // dropped.
    messages.push_back(event ? event->message : 0);
  }
  return messages;
}

// A run of pointer events and the message expected for each, in the same order.
struct PointerCase {
  const char* name;
  std::vector<PointerInput> inputs;
  std::vector<std::uint32_t> messages;
};

class PointerMessages : public testing::TestWithParam<PointerCase> {};

TEST_P(PointerMessages, AreTheDesktopsMessages) {
  EXPECT_EQ(messages_of(GetParam().inputs), GetParam().messages);
}

// A second press 499 ms later and 2 pixels off in both directions is a double-click; one at 501 ms
// or 3 pixels off is not. The time counts from the first press, as 501 is only 451 ms after the
// release at 50. In the chorded case buttons goes from 1 to 3 and back to 1, so the right button's
// bit, 2, appears and then vanishes within moves. On the 500×350 canvas x 500 and y 350 are
// already outside, and (499, 349) is the last pixel inside.
const PointerCase POINTER_CASES[] = {
    {"ClickAndDrag",
     {press(100, 100, 0),
      {.kind = PointerInput::MOVE, .buttons = 1, .x = 140, .y = 100},
      release(140, 100, 300)},
     {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}},
    {"SecondPressWithinTimeAndSquareIsADoubleClick",
     {press(100, 100, 0), release(100, 100, 50), press(102, 98, 499), release(102, 98, 520)},
     {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
    {"SecondPressTooLateIsAPress",
     {press(100, 100, 0), release(100, 100, 50), press(100, 100, 501)},
     {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN}},
    {"SecondPressTooFarIsAPress",
     {press(100, 100, 0), release(100, 100, 50), press(103, 100, 100)},
     {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN}},
    {"ThirdQuickPressStartsAfresh",
     {press(100, 100, 0), press(100, 100, 100), press(100, 100, 200), press(100, 100, 300)},
     {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
    {"OtherButtonBetweenIsNoDoubleClick",
     {press(100, 100, 0), press(100, 100, 50, 2), press(100, 100, 100)},
     {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONDOWN}},
    {"RightAndMiddleButtons",
     {press(10, 10, 0, 2), release(10, 10, 10, 2), press(10, 10, 1000, 1),
      release(10, 10, 1010, 1)},
     {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP}},
    {"ButtonsBeyondThreeGiveNothing", {press(10, 10, 0, 3), release(10, 10, 10, 4)}, {0, 0}},
    {"ChordedPressAndReleaseComeAsMoves",
     {press(10, 10, 0),
      {.kind = PointerInput::MOVE, .button = 2, .buttons = 3, .x = 10, .y = 10},
      {.kind = PointerInput::MOVE, .button = 2, .buttons = 1, .x = 10, .y = 10}},
     {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_RBUTTONUP}},
    {"ReleaseOutsideIsDropped",
     {press(490, 100, 0), release(500, 100, 100), release(-1, 100, 100), release(10, 350, 100),
      release(499, 349, 100)},
     {WM_LBUTTONDOWN, 0, 0, 0, WM_LBUTTONUP}},
    {"SecondFingerDoesNothing",
     {press(100, 100, 0),
      {.kind = PointerInput::DOWN, .primary = false, .button = 0, .buttons = 1, .x = 300, .y = 100},
      {.kind = PointerInput::UP, .primary = false, .button = 0, .x = 300, .y = 100},
      release(100, 100, 100)},
     {WM_LBUTTONDOWN, 0, 0, WM_LBUTTONUP}},
};

// Names the cases by their name field, so a failure shows which run of events broke.
INSTANTIATE_TEST_SUITE_P(Cases, PointerMessages, testing::ValuesIn(POINTER_CASES),
                         [](const testing::TestParamInfo<PointerCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(PointerMessage, CarriesPlaceButtonsKeysAndWheel) {
  PointerHistory history;
  // The left button goes up while buttons is 2, so the right one is still held.
  const std::optional<MouseEvent> event = queued_event(
      {.kind = PointerInput::UP, .button = 0, .buttons = 2, .x = 12, .y = 34, .ctrl = true},
      history);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->x, 12);
  EXPECT_EQ(event->y, 34);
  EXPECT_TRUE(event->ctrl);
  EXPECT_FALSE(event->shift);
  // The flags follow buttons, which describes the state after the event.
  EXPECT_FALSE(event->left);  // released by this event
  EXPECT_TRUE(event->right);
  const std::optional<MouseEvent> wheel =
      queued_event({.kind = PointerInput::WHEEL, .x = 5, .y = 5, .wheel_notches = -1}, history);
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->message, WM_MOUSEWHEEL);
  // One notch is 120 units in the desktop's wheel messages, and the sign is kept, so -1 becomes
  // -120.
  EXPECT_EQ(wheel->wheel, -120);
}

// The web kit's GBK encoder is a table of its own, made from the decoder.
TEST(Utf8ToGbk, SkipsCharactersGbkLacksAndKeepsTheRest) {
  // GBK has no code for the emoji, which is left out without a substitute while the letters around
  // it stay.
  EXPECT_EQ(utf8_to_gbk("A😀B"), "AB");
  // The euro sign becomes the single byte 0x80, and the two Chinese characters take two bytes
  // each.
  EXPECT_EQ(utf8_to_gbk("€编写"), "\x80\xb1\xe0\xd0\xb4");
}

}  // namespace
