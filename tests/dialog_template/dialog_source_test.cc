/*
 * Feeds dialog descriptions, written as text, to read_dialog_source and checks the outcome: a
 * DialogTemplate, or a DialogSourceError with a line and a message. Good sources go through
 * read_well_formed, which turns an unexpected error into a test failure. Most bad ones come from
 * source_with_line, which swaps one line of a good source, so the line to be reported can be
 * predicted. A separate test reads that source unchanged, because a fault already in it could make
 * the fault cases pass or fail for the wrong reason.
 */
#include "tools/dialog_template/dialog_source.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

// googletest's fatal assertions need a function that returns void, so ADD_FAILURE records the
// error and an empty template is returned. The test then goes on, which is why callers assert the
// number of items before indexing them.
DialogTemplate read_well_formed(std::string_view source) {
  auto result = read_dialog_source(source);
  if (const auto* error = std::get_if<DialogSourceError>(&result)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->message;
    return {};
  }
  return std::get<DialogTemplate>(result);
}

// number and name each fill one half: a number leaves the text empty, a name leaves the number
// unset. NameOrNumber{}, with neither, is what a standard class reads as.
NameOrNumber number(std::uint16_t value) { return {.text = {}, .number = value}; }
NameOrNumber name(std::u16string text) { return {.text = std::move(text), .number = std::nullopt}; }

TEST(DialogSource, ReadsEveryFieldOfTheDialogAndItsControls) {
  // In a raw string the backslashes reach the reader as written, so the escapes in the caption and
  // in the last text are for it to resolve, not for the C++ compiler. The second control is laid
  // out with tabs instead of spaces.
  const DialogTemplate dialog = read_well_formed(R"(# A dialog with every kind of field
dialog
  style     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
  exstyle   WS_EX_TOPMOST | WS_EX_TOOLWINDOW
  position  -10 20   # dialog units
  size      214 173
  menu      resource 5
  class     "MyDialog"
  caption   "帮助 \"Vennork\" \\ 1"
  font      9 "Tahoma"

control
  class     Static
  id        -1
  style     WS_CHILD | WS_VISIBLE | SS_BITMAP
  exstyle   0
  position  7 26
  size      200 140
  text      resource 102

control
	class	"Slider"
	id	65535
	style	WS_CHILD | WS_TABSTOP
	exstyle	WS_EX_CLIENTEDGE
	position	0 -32768
	size	32767 0
	text	"一\n二"
)");
  // WS_POPUP 0x80000000, WS_CAPTION 0x00C00000, WS_SYSMENU 0x00080000, DS_MODALFRAME 0x80 and
  // DS_SETFONT 0x40, combined.
  EXPECT_EQ(dialog.style, 0x80C800C0u);
  EXPECT_EQ(dialog.extended_style, 0x88u);
  EXPECT_EQ(dialog.x, -10);
  EXPECT_EQ(dialog.y, 20);
  EXPECT_EQ(dialog.width, 214);
  EXPECT_EQ(dialog.height, 173);
  EXPECT_EQ(dialog.menu, number(5));
  EXPECT_EQ(dialog.window_class, name(u"MyDialog"));
  EXPECT_TRUE(dialog.caption == u"帮助 \"Vennork\" \\ 1");
  EXPECT_EQ(dialog.font_point_size, 9);
  EXPECT_TRUE(dialog.font_face == u"Tahoma");
  ASSERT_EQ(dialog.items.size(), 2u);

  const DialogItemTemplate& picture = dialog.items[0];
  EXPECT_EQ(picture.window_class, number(STATIC_CLASS_ATOM));
  // -1 is stored in 16 bits as 0xFFFF, the same value as the 65535 of the second control, so the
  // two spellings cannot be told apart afterwards.
  EXPECT_EQ(picture.id, 0xFFFF);
  EXPECT_EQ(picture.style, 0x5000000Eu);
  EXPECT_EQ(picture.extended_style, 0u);
  EXPECT_EQ(picture.x, 7);
  EXPECT_EQ(picture.y, 26);
  EXPECT_EQ(picture.width, 200);
  EXPECT_EQ(picture.height, 140);
  EXPECT_EQ(picture.text, number(102));
  EXPECT_TRUE(picture.creation_data.empty());

  const DialogItemTemplate& slider = dialog.items[1];
  EXPECT_EQ(slider.window_class, name(u"Slider"));
  EXPECT_EQ(slider.id, 65535);
  EXPECT_EQ(slider.style, 0x40010000u);
  EXPECT_EQ(slider.extended_style, 0x200u);
  EXPECT_EQ(slider.x, 0);
  // A position may use the whole signed 16-bit range, down to -32768; a size starts at 0 and ends
  // at 32767.
  EXPECT_EQ(slider.y, -32768);
  EXPECT_EQ(slider.width, 32767);
  EXPECT_EQ(slider.height, 0);
  EXPECT_EQ(slider.text, name(u"一\n二"));
}

// The carriage return has to go with the line end, or it would stick to the last word of a line.
// The style lacks DS_SETFONT, so no font line is needed and the point size stays 0.
TEST(DialogSource, WindowsLineEndingsNamedMenuStandardClassAndNoFont) {
  const DialogTemplate dialog = read_well_formed(
      "dialog\r\n  style WS_POPUP\r\n  exstyle 0\r\n  position 0 0\r\n  size 1 1\r\n"
      "  menu \"MAIN\"\r\n  class standard\r\n  caption \"\"\r\n");
  EXPECT_EQ(dialog.style, 0x80000000u);
  EXPECT_EQ(dialog.menu, name(u"MAIN"));
  EXPECT_EQ(dialog.window_class, NameOrNumber{});
  EXPECT_TRUE(dialog.caption.empty());
  EXPECT_EQ(dialog.font_point_size, 0);
  EXPECT_TRUE(dialog.items.empty());
}

TEST(DialogSource, EachControlClassByItsAtom) {
  const std::pair<std::string_view, std::uint16_t> classes[] = {
      {"Button", 0x80},  {"Edit", 0x81},      {"Static", 0x82},
      {"ListBox", 0x83}, {"ScrollBar", 0x84}, {"ComboBox", 0x85},
  };
  for (const auto& [class_name, atom] : classes) {
    const DialogTemplate dialog = read_well_formed(
        "dialog\n style 0\n exstyle 0\n position 0 0\n size 9 9\n menu none\n class standard\n"
        " caption \"\"\ncontrol\n class " +
        std::string(class_name) +
        "\n id 1\n style WS_CHILD\n exstyle 0\n position 0 0\n size 1 1\n text \"\"\n");
    ASSERT_EQ(dialog.items.size(), 1u) << class_name;
    EXPECT_EQ(dialog.items[0].window_class, number(atom)) << class_name;
  }
}

// A well-formed source, line by line; each fault below replaces one line.
const std::vector<std::string> WELL_FORMED_LINES = {
    "dialog",                                      // 1
    "  style WS_POPUP | WS_CAPTION | DS_SETFONT",  // 2
    "  exstyle 0",                                 // 3
    "  position 0 0",                              // 4
    "  size 100 50",                               // 5
    "  menu none",                                 // 6
    "  class standard",                            // 7
    "  caption \"帮助\"",                          // 8
    "  font 9 \"System\"",                         // 9
    "control",                                     // 10
    "  class Button",                              // 11
    "  id 1",                                      // 12
    "  style WS_CHILD | BS_PUSHBUTTON",            // 13
    "  exstyle 0",                                 // 14
    "  position 4 4",                              // 15
    "  size 40 12",                                // 16
    "  text \"好\"",                               // 17
};

std::string source_with_line(int line, const std::string& replacement) {
  std::string source;
  for (std::size_t i = 0; i < WELL_FORMED_LINES.size(); ++i) {
    source += static_cast<int>(i) + 1 == line ? replacement : WELL_FORMED_LINES[i];
    source += "\n";
  }
  return source;
}

TEST(DialogSource, TheFaultCasesStartFromAWellFormedSource) {
  const DialogTemplate dialog = read_well_formed(source_with_line(0, ""));
  EXPECT_EQ(dialog.style, 0x80C00040u);
  ASSERT_EQ(dialog.items.size(), 1u);
  EXPECT_EQ(dialog.items[0].text, name(u"好"));
}

struct FaultCase {
  const char* name;
  int replaced_line;
  std::string replacement;
  int reported_line;
  std::string message;  // a part of the message
};

// googletest prints a parameter through this function, and PrintToStringParamName makes the test
// name from the result, so each name must be unique and hold only letters, digits and underscores.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class SourceFault : public testing::TestWithParam<FaultCase> {};

TEST_P(SourceFault, IsReportedWithItsLine) {
  const FaultCase& c = GetParam();
  const auto result = read_dialog_source(source_with_line(c.replaced_line, c.replacement));
  const auto* error = std::get_if<DialogSourceError>(&result);
  // Null means the source was accepted. The pointer is dereferenced next, so this has to stop the
  // test.
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->line, c.reported_line);
  EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
}

// Several numbers lie one step outside their range: 65536 and -2 for an id, 32768 for a
// coordinate, -1 for a size and 0 for a resource. In malformed_utf8, E5 opens a three-byte
// sequence but only one continuation byte follows before the quote. field_twice turns the exstyle
// line into a second style, so exstyle is missing as well, yet the repeated field is what must be
// reported.
INSTANTIATE_TEST_SUITE_P(
    DialogSource, SourceFault,
    testing::Values(
        FaultCase{"unknown_flag", 2, "  style WS_POPUP | WS_FLOATING", 2,
                  "unknown flag WS_FLOATING"},
        FaultCase{"lowercase_flag", 13, "  style ws_child", 13, "unknown flag ws_child"},
        FaultCase{"numeric_style", 13, "  style 0x50000000", 13, "unknown flag 0x50000000"},
        FaultCase{"static_flag_on_a_button", 13, "  style WS_CHILD | SS_BITMAP", 13,
                  "SS_BITMAP is no flag of"},
        FaultCase{"dialog_flag_on_a_control", 13, "  style WS_CHILD | DS_SETFONT", 13,
                  "DS_SETFONT is no flag of"},
        FaultCase{"button_flag_on_the_dialog", 2, "  style WS_POPUP | DS_SETFONT | BS_FLAT", 2,
                  "BS_FLAT is no flag of"},
        FaultCase{"extended_flag_as_style", 2, "  style WS_POPUP | DS_SETFONT | WS_EX_TOPMOST", 2,
                  "WS_EX_TOPMOST is no flag of"},
        FaultCase{"style_flag_as_extended", 14, "  exstyle WS_CHILD", 14, "WS_CHILD is no flag of"},
        FaultCase{"flags_without_bar", 13, "  style WS_CHILD WS_VISIBLE", 13, "joined by |"},
        FaultCase{"trailing_bar", 13, "  style WS_CHILD |", 13, "joined by |"},
        FaultCase{"no_flags", 13, "  style", 13, "joined by |"},
        FaultCase{"unknown_field", 5, "  size 100 50\n  colour red", 6, "no field colour"},
        FaultCase{"field_twice", 3, "  style WS_POPUP", 3, "style given twice"},
        FaultCase{"caption_missing", 8, "", 1, "without caption"},
        FaultCase{"control_text_missing", 17, "# no text", 10, "without text"},
        FaultCase{"set_font_without_font", 9, "", 1, "DS_SETFONT"},
        FaultCase{"font_without_set_font", 2, "  style WS_POPUP", 9, "DS_SETFONT"},
        FaultCase{"unterminated_text", 8, "  caption \"帮助", 8, "closing quote"},
        FaultCase{"unknown_escape", 8, "  caption \"a\\tb\"", 8, "unknown escape \\t"},
        FaultCase{"malformed_utf8", 8, "  caption \"\xE5\xB8\"", 8, "UTF-8"},
        FaultCase{"unquoted_text", 17, "  text 好", 17, "unexpected character"},
        FaultCase{"comma_between_numbers", 4, "  position 0, 0", 4, "unexpected character"},
        FaultCase{"coordinate_too_large", 15, "  position 4 32768", 15, "outside"},
        FaultCase{"negative_size", 16, "  size -1 12", 16, "outside"},
        FaultCase{"id_too_large", 12, "  id 65536", 12, "outside"},
        FaultCase{"id_below_minus_one", 12, "  id -2", 12, "outside"},
        FaultCase{"resource_zero", 17, "  text resource 0", 17, "outside"},
        FaultCase{"not_a_number", 5, "  size 100 fifty", 5, "expected a number, not fifty"},
        FaultCase{"one_number_for_a_size", 5, "  size 100", 5, "width and height"},
        FaultCase{"resource_without_number", 17, "  text resource", 17, "resource and a number"},
        FaultCase{"unknown_control_class", 11, "  class Slider", 11,
                  "unknown control class Slider"},
        FaultCase{"empty_class_name", 7, "  class \"\"", 7, "cannot be empty"},
        FaultCase{"menu_neither_none_nor_name", 6, "  menu 5", 6, "quoted"},
        FaultCase{"field_before_the_dialog", 1, "  size 1 1", 1, "before the dialog line"},
        FaultCase{"control_first", 1, "control", 1, "one dialog and then its controls"},
        FaultCase{"second_dialog", 10, "dialog", 10, "one dialog and then its controls"},
        FaultCase{"words_after_control", 10, "control Button", 10, "stands alone"},
        FaultCase{"line_of_a_text", 3, "  \"exstyle\" 0", 3, "expected a field name"}),
    testing::PrintToStringParamName());

TEST(DialogSource, EmptySourceHasNoDialog) {
  // The comment is skipped, which leaves no dialog line at all; only the message is checked.
  const auto result = read_dialog_source("# nothing but a comment\n");
  const auto* error = std::get_if<DialogSourceError>(&result);
  ASSERT_NE(error, nullptr);
  EXPECT_NE(error->message.find("no dialog"), std::string::npos) << error->message;
}

TEST(DialogSource, TextsCannotHoldNul) {
  // std::string(1, '\0') puts a real NUL into the source, where converting a plain literal to
  // std::string would stop at it. The string_view parameter carries a length, so the rest of the
  // line is passed on too.
  const auto result =
      read_dialog_source(source_with_line(17, "  text \"a" + std::string(1, '\0') + "b\""));
  const auto* error = std::get_if<DialogSourceError>(&result);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->line, 17);
  EXPECT_NE(error->message.find("NUL"), std::string::npos) << error->message;
}

}  // namespace
