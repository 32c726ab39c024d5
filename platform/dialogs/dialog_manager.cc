/*
 * Turns one input at a time into messages for the dialog procedure, keeping what must last between
 * inputs in DialogRun. respond_to_input handles the pointer and close requests itself and passes
 * keys to respond_to_key; both build button clicks through click, so mouse and keyboard give the
 * same WM_COMMAND. A mouse or Space press only marks the button as held and the message comes with
 * the release, so one dialog's inputs must all go through the same DialogRun, in order.
 */
#include "platform/dialogs/dialog_manager.h"

namespace {

constexpr WORD BN_CLICKED = 0;

// The id fills the low word and the notification the high one; the cast to WORD keeps a negative
// id, -1 becoming 0xFFFF, out of the upper half.
WPARAM command_of(int id, WORD notification) {
  return static_cast<WORD>(id) | static_cast<WPARAM>(notification) << 16;
}

bool is_push_button(const DialogWindowPlan& plan, int index) {
  return index >= 0 && index < static_cast<int>(plan.controls.size()) &&
         plan.controls[index].kind == ControlKind::PUSH_BUTTON;
}

DialogMessage click(const DialogWindowPlan& plan, int index) {
  return {WM_COMMAND, command_of(plan.controls[index].id, BN_CLICKED), index};
}

int push_button_at(const DialogWindowPlan& plan, int x, int y) {
  for (int i = 0; i < static_cast<int>(plan.controls.size()); ++i) {
    if (is_push_button(plan, i) && contains(plan.controls[i].place, x, y)) return i;
  }
  return -1;
}

// The next control with a tab stop after the focused one, round to itself.
int next_tab_stop(const DialogWindowPlan& plan, int focused) {
  const int count = static_cast<int>(plan.controls.size());
  for (int step = 1; step <= count; ++step) {
    // No focus counts as -1, so step 1 gives control 0; with three controls and the focus on 2,
    // step 1 gives 3 % 3 = 0.
    const int i = ((focused < 0 ? -1 : focused) + step) % count;
    if (plan.controls[i].tab_stop) return i;
  }
  return focused;
}

std::vector<DialogMessage> respond_to_key(const DialogWindowPlan& plan, DialogRun& run,
                                          const DialogInput& input) {
  const int focused = run.face.focused;
  const bool down = input.kind == DialogInput::KEY_DOWN;
  switch (input.key) {
    case DialogKey::ENTER:
      if (!down) return {};
      if (is_push_button(plan, focused)) return {click(plan, focused)};
      return {{WM_COMMAND, command_of(IDOK, BN_CLICKED), -1}};
    case DialogKey::ESCAPE:
      if (!down) return {};
      return {{WM_COMMAND, command_of(IDCANCEL, BN_CLICKED), -1}};
    case DialogKey::ALT_F4:
      if (!down) return {};
      return {{WM_CLOSE, 0, -1}};
    case DialogKey::TAB:
      // The focus stays put during a push, because the release finds the held button through it.
      if (down && !run.left_held_on_button && !run.space_held) {
        run.face.focused = next_tab_stop(plan, focused);
      }
      return {};
    case DialogKey::SPACE:
      if (!is_push_button(plan, focused)) return {};
      if (down) {
        run.space_held = true;
        run.face.pushed = focused;
        return {};
      }
      // A release whose press was not taken here, as when Space was already down, clicks nothing.
      if (!run.space_held) return {};
      run.space_held = false;
      run.face.pushed = -1;
      return {click(plan, focused)};
  }
  return {};
}

}  // namespace

int first_tab_stop(const DialogWindowPlan& plan) {
  for (int i = 0; i < static_cast<int>(plan.controls.size()); ++i) {
    if (plan.controls[i].tab_stop) return i;
  }
  return -1;
}

std::vector<DialogMessage> respond_to_input(const DialogWindowPlan& plan, DialogRun& run,
                                            const DialogInput& input) {
  switch (input.kind) {
    case DialogInput::KEY_DOWN:
    case DialogInput::KEY_UP:
      return respond_to_key(plan, run, input);
    case DialogInput::LEFT_DOWN: {
      const int button = push_button_at(plan, input.x, input.y);
      if (button < 0 || run.space_held) return {};
      // A push button takes the focus when it is pressed, and holds the
      // pointer until the release.
      run.face.focused = button;
      run.face.pushed = button;
      run.left_held_on_button = true;
      return {};
    }
    case DialogInput::POINTER_MOVE:
      if (run.left_held_on_button) {
        // pushed follows the pointer while focused remembers the button, so sliding off raises it
        // and sliding back presses it again.
        const bool over = contains(plan.controls[run.face.focused].place, input.x, input.y);
        run.face.pushed = over ? run.face.focused : -1;
      }
      return {};
    case DialogInput::LEFT_UP: {
      if (!run.left_held_on_button) return {};
      run.left_held_on_button = false;
      run.face.pushed = -1;
      // A valid index, since left_held_on_button is set only after a press has put a button in
      // focused.
      const int button = run.face.focused;
      if (!contains(plan.controls[button].place, input.x, input.y)) return {};
      return {click(plan, button)};
    }
    case DialogInput::CLOSE_REQUEST:
      return {{WM_CLOSE, 0, -1}};
  }
  return {};
}
