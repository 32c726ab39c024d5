// What the dialog manager makes of keys, clicks and close requests on a
// dialog with a static text and one push button, as the help dialog has.
#include "platform/dialogs/dialog_manager.h"
#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// This is the position in the plan's controls, which is what the face's focused and pushed fields
// hold; it is not the control's ID.
constexpr int BUTTON = 1;  // the push button's index
constexpr int BUTTON_ID = 1001;
constexpr WPARAM CLICKED = BUTTON_ID;  // BN_CLICKED is 0 in the high word

// The order of the controls has to agree with BUTTON. The button covers x 100 to 179 and y 10 to
// 39, and the click cases below are chosen around those limits.
DialogWindowPlan text_and_button() {
  DialogWindowPlan plan;
  plan.client_width = 200;
  plan.client_height = 100;
  DialogControl text;
  text.kind = ControlKind::STATIC_TEXT;
  text.id = -1;
  text.place = {10, 10, 80, 30};
  DialogControl button;
  button.kind = ControlKind::PUSH_BUTTON;
  button.id = BUTTON_ID;
  button.tab_stop = true;
  button.place = {100, 10, 80, 30};
  plan.controls = {text, button};
  return plan;
}

// The fields these helpers don't name keep their defaults, so a case states only what its input
// needs.
DialogInput key_down(DialogKey key) { return {.kind = DialogInput::KEY_DOWN, .key = key}; }
DialogInput key_up(DialogKey key) { return {.kind = DialogInput::KEY_UP, .key = key}; }
DialogInput left_down(int x, int y) { return {.kind = DialogInput::LEFT_DOWN, .x = x, .y = y}; }
DialogInput left_up(int x, int y) { return {.kind = DialogInput::LEFT_UP, .x = x, .y = y}; }
DialogInput move_to(int x, int y) { return {.kind = DialogInput::POINTER_MOVE, .x = x, .y = y}; }

// A button's message names the control by its index, while the ID travels in the WPARAM. The
// messages that come from no control carry -1 instead.
const DialogMessage BUTTON_CLICK{WM_COMMAND, CLICKED, BUTTON};
const DialogMessage CANCEL{WM_COMMAND, IDCANCEL, -1};
const DialogMessage CLOSE{WM_CLOSE, 0, -1};

// A sequence of inputs fed to one dialog run, and the whole list of messages it must produce, in
// order.
struct InputCase {
  const char* name;
  std::vector<DialogInput> inputs;
  std::vector<DialogMessage> messages;
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

class DialogInputs : public ::testing::TestWithParam<InputCase> {};

// One DialogRun is passed through all the inputs, because a press, a drag and a release only make
// a click together. The messages from each step are appended to one list, so an extra or early
// message fails the comparison as well as a missing one.
TEST_P(DialogInputs, SendTheDialogProcedureTheseMessages) {
  const DialogWindowPlan plan = text_and_button();
  DialogRun run;
  // Sets the starting focus on the first tab stop, here the button; the Enter and Space cases
  // depend on it.
  run.face.focused = first_tab_stop(plan);
  ASSERT_EQ(run.face.focused, BUTTON);
  std::vector<DialogMessage> sent;
  for (const DialogInput& input : GetParam().inputs) {
    for (const DialogMessage& message : respond_to_input(plan, run, input)) sent.push_back(message);
  }
  EXPECT_EQ(sent, GetParam().messages);
  // Whatever happened, nothing stays pushed in.
  EXPECT_EQ(run.face.pushed, -1);
  EXPECT_EQ(run.face.focused, BUTTON);
}

// The edge case releases at 179, 39, the last pixel inside: 100 + 80 - 1 and 10 + 30 - 1. In the
// drag case x = 190 is outside the button and 130 is inside again, so the release still counts as
// a click. A release without its press, by mouse or by Space, sends nothing.
INSTANTIATE_TEST_SUITE_P(
    , DialogInputs,
    ::testing::Values(
        InputCase{"Enter", {key_down(DialogKey::ENTER), key_up(DialogKey::ENTER)}, {BUTTON_CLICK}},
        InputCase{"Space", {key_down(DialogKey::SPACE), key_up(DialogKey::SPACE)}, {BUTTON_CLICK}},
        InputCase{"SpaceReleasedOnly", {key_up(DialogKey::SPACE)}, {}},
        InputCase{"Escape", {key_down(DialogKey::ESCAPE), key_up(DialogKey::ESCAPE)}, {CANCEL}},
        InputCase{"AltF4", {key_down(DialogKey::ALT_F4)}, {CLOSE}},
        InputCase{"CloseRequest", {{.kind = DialogInput::CLOSE_REQUEST}}, {CLOSE}},
        InputCase{"TabKeepsTheOnlyTabStop", {key_down(DialogKey::TAB), key_up(DialogKey::TAB)}, {}},
        InputCase{"ClickOnButton", {left_down(120, 20), left_up(121, 21)}, {BUTTON_CLICK}},
        InputCase{"ClickOnButtonsEdges", {left_down(100, 10), left_up(179, 39)}, {BUTTON_CLICK}},
        InputCase{"PressOnButtonReleasedOutside",
                  {left_down(120, 20), move_to(120, 60), left_up(120, 60)},
                  {}},
        InputCase{"PressOutsideReleasedOnButton", {left_down(50, 60), left_up(120, 20)}, {}},
        InputCase{"PressOnStaticText", {left_down(20, 20), left_up(20, 20)}, {}},
        InputCase{"DraggedOutAndBackIn",
                  {left_down(120, 20), move_to(190, 20), move_to(130, 20), left_up(130, 20)},
                  {BUTTON_CLICK}}),
    NamedByParam{});

// Looks at the state between inputs, which the table above checks only after the last one. Leaving
// the button with the mouse held lifts it, and coming back pushes it in again without a new press.
TEST(DialogFace, ButtonLooksPushedWhileHeldAndOverIt) {
  const DialogWindowPlan plan = text_and_button();
  DialogRun run;
  run.face.focused = BUTTON;
  respond_to_input(plan, run, left_down(120, 20));
  EXPECT_EQ(run.face.pushed, BUTTON);
  respond_to_input(plan, run, move_to(120, 60));
  EXPECT_EQ(run.face.pushed, -1);
  respond_to_input(plan, run, move_to(110, 30));
  EXPECT_EQ(run.face.pushed, BUTTON);

  // A separate run, since the first one still has the mouse button held down.
  DialogRun spaced;
  spaced.face.focused = BUTTON;
  respond_to_input(plan, spaced, key_down(DialogKey::SPACE));
  EXPECT_EQ(spaced.face.pushed, BUTTON);
}

// With the focus left at its default, Enter sends IDOK with no control, rather than the ID of the
// dialog's only button.
TEST(DialogFace, EnterWithoutAFocusedButtonIsOk) {
  const DialogWindowPlan plan = text_and_button();
  DialogRun run;  // the procedure kept the focus from the button
  EXPECT_EQ(respond_to_input(plan, run, key_down(DialogKey::ENTER)),
            (std::vector<DialogMessage>{{WM_COMMAND, IDOK, -1}}));
}

}  // namespace
