// The dialog manager's reading of a template: which controls it makes, where
// they lie in pixels, and which templates it refuses.
#include "platform/dialogs/dialog_controls.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/dialogs/dialog_template.h"
#include "platform/kit/internal/resources.h"
#include "platform/win32api/win32_dialog.h"

namespace {

// Uses EXPECT rather than ASSERT because ASSERT macros can only be used in functions that return
// void. On failure the caller gets an empty template, which is why the tests that index its items
// check them first.
DialogTemplate help_template() {
  const Resource* resource = find_resource("DIALOG", "#103");
  EXPECT_NE(resource, nullptr);
  std::optional<DialogTemplate> parsed =
      resource ? parse_dialog_template(resource->data, resource->size) : std::nullopt;
  EXPECT_TRUE(parsed.has_value());
  return parsed.value_or(DialogTemplate{});
}

// The pixel values are the template's units doubled: the 214 by 173 dialog gives a client area of
// 428 by 346, and the button at 129, 7 lands at 258, 14.
TEST(DialogPlan, HelpTemplateGivesTheClientAreaAndControlsInPixels) {
  std::optional<DialogWindowPlan> plan = plan_dialog(help_template());
  ASSERT_TRUE(plan.has_value());
  EXPECT_EQ(plan->caption, "Vennork游戏帮助");
  EXPECT_EQ(plan->client_width, 428);
  EXPECT_EQ(plan->client_height, 346);
  ASSERT_EQ(plan->controls.size(), 3u);

  const DialogControl& picture = plan->controls[0];
  EXPECT_EQ(picture.kind, ControlKind::STATIC_BITMAP);
  EXPECT_EQ(picture.place, (PixelRect{14, 52, 400, 280}));
  ASSERT_NE(picture.bitmap, nullptr);
  EXPECT_EQ(picture.bitmap->width, 400);
  EXPECT_EQ(picture.bitmap->height, 280);
  EXPECT_FALSE(picture.tab_stop);

  const DialogControl& advice = plan->controls[1];
  EXPECT_EQ(advice.kind, ControlKind::STATIC_TEXT);
  // Comes from the label's style 0x50020001, whose low bit is SS_CENTER.
  EXPECT_TRUE(advice.centred);
  EXPECT_EQ(advice.place, (PixelRect{14, 14, 228, 36}));
  EXPECT_EQ(advice.text, "本游戏操作方式如下图所示。\n祝你玩的愉快。");

  const DialogControl& button = plan->controls[2];
  EXPECT_EQ(button.kind, ControlKind::PUSH_BUTTON);
  EXPECT_EQ(button.id, 1001);
  // The button's style 0x50010000 includes WS_TABSTOP, 0x00010000, which the picture's 0x5000000E
  // lacks.
  EXPECT_TRUE(button.tab_stop);
  EXPECT_EQ(button.place, (PixelRect{258, 14, 156, 30}));
  EXPECT_EQ(button.text, "关闭帮助，继续游戏");
}

// In the shipped template the doubled box, 400 by 280, equals the bitmap's size, so it cannot show
// which of the two is used. Here the box would give 20 by 600, and the place must still be 400 by
// 280 at the unchanged corner.
TEST(DialogPlan, BitmapStaticTakesItsBitmapsSizeWhateverItsBox) {
  DialogTemplate dialog = help_template();
  ASSERT_FALSE(dialog.items.empty());
  dialog.items[0].width = 10;
  dialog.items[0].height = 300;
  std::optional<DialogWindowPlan> plan = plan_dialog(dialog);
  ASSERT_TRUE(plan.has_value());
  EXPECT_EQ(plan->controls[0].place, (PixelRect{14, 52, 400, 280}));
}

// Each case spoils a fresh copy of the sound help template in one respect, so a refusal can be put
// down to that change. The lambdas capture nothing, which lets them convert to the plain function
// pointer.
TEST(DialogPlan, RefusesWhatItCannotMake) {
  struct Case {
    const char* what;
    void (*spoil)(DialogTemplate&);
  };
  const Case cases[] = {
      {"a bitmap that is missing", [](DialogTemplate& d) { d.items[0].text.number = 999; }},
      {"a bitmap static without a bitmap number",
       [](DialogTemplate& d) {
         d.items[0].text = NameOrNumber{u"picture", std::nullopt};
       }},
      {"a class it does not know",
       [](DialogTemplate& d) {
         d.items[2].window_class.number = 0x0081; /* Edit */
       }},
      {"a button that is no push button",
       [](DialogTemplate& d) {
         // The button's kind is in the low bits of its style, so this turns 0x50010000 into
         // 0x50010003.
         d.items[2].style |= 0x03; /* BS_AUTOCHECKBOX */
       }},
  };
  for (const Case& c : cases) {
    DialogTemplate dialog = help_template();
    // The cases index items 0 and 2, so the template must have been read in full before one is
    // applied.
    ASSERT_EQ(dialog.items.size(), 3u);
    c.spoil(dialog);
    EXPECT_FALSE(plan_dialog(dialog).has_value()) << c.what;
  }
}

// Stands in for a dialog procedure where no dialog may start: any call to it fails the running
// test.
INT_PTR never_called(HWND, UINT, WPARAM, LPARAM) {
  ADD_FAILURE() << "the dialog procedure was called";
  return FALSE;
}

// Each call must return -1, DialogBoxParamA's failure value, without calling the procedure. The
// cases are a number with no template, a template asked for by a name, and a null instance with a
// number that does exist.
TEST(DialogBoxParamA, FailsAtOnceForATemplateItCannotRun) {
  HINSTANCE program = GetModuleHandleA(nullptr);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(GetModuleHandleA("user32.dll"), nullptr);
  EXPECT_EQ(DialogBoxParamA(program, MAKEINTRESOURCEA(999), 0, never_called, 0), -1);
  EXPECT_EQ(DialogBoxParamA(program, "HELP", 0, never_called, 0), -1);
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(103), 0, never_called, 0), -1);
  // The help template is sound, but there is no game window to own it here.
  EXPECT_EQ(DialogBoxParamA(program, MAKEINTRESOURCEA(103), 0, never_called, 0), -1);
}

TEST(Utf16ToUtf8, KeepsEveryCharacterAndMarksHalfPairs) {
  EXPECT_EQ(utf16_to_utf8(u"Vennork游戏帮助"), "Vennork游戏帮助");
  // A character outside the 16-bit range arrives as two surrogates and must leave as one four-byte
  // sequence.
  EXPECT_EQ(utf16_to_utf8(u"\U0001F3B2"), "\xF0\x9F\x8E\xB2");
  // The lone surrogate becomes U+FFFD, EF BF BD, and the letter after it survives. The expected
  // literal is split because "a" is a hex digit and would otherwise be read as part of the \xBD
  // escape.
  EXPECT_EQ(utf16_to_utf8(std::u16string(1, char16_t{0xD800}) + u"a"), "\xEF\xBF\xBD"
                                                                       "a");
}

}  // namespace
