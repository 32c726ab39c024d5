/*
 * Feeds byte strings to parse_dialog_template and compares the structure it returns, or expects no
 * result when the bytes are malformed. The input comes either from the embedded DIALOG #103,
 * whole, cut, altered or extended, or from the Bytes builder, which writes a template field by
 * field. The shipped template shows one real layout; the built ones reach forms that it lacks,
 * such as named menus, creation data and a dialog without a font. Tests that start from the
 * shipped bytes rely on the resource being found, and several check its size of 204 first.
 */
#include "platform/dialogs/dialog_template.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/kit/internal/resources.h"

// Outside the unnamed namespace, where argument-dependent lookup finds it.
static void PrintTo(const NameOrNumber& name, std::ostream* out) {
  // A number takes precedence: when one is present the text is not printed.
  if (name.number) {
    *out << "#" << *name.number;
    return;
  }
  *out << std::hex << "u\"";
  // UTF-16 units are written as hex numbers because the stream is a narrow one. The cast to int
  // makes each print as a number, and the line after the loop sets the stream back to decimal for
  // whoever uses it next.
  for (char16_t unit : name.text) *out << "\\x" << static_cast<int>(unit);
  *out << std::dec << "\"";
}

namespace {

// Template bytes written field by field, little-endian as the resource holds them.
class Bytes {
 public:
  // Low byte first, so 0x0082 is written as 82 00. Each writer returns the object itself, which is
  // what lets the calls be chained in field order.
  Bytes& word(std::uint16_t value) {
    data.push_back(value & 0xFF);
    data.push_back(value >> 8);
    return *this;
  }
  // Low word first: 0x80C000C0 is written as C0 00 C0 80.
  Bytes& dword(std::uint32_t value) { return word(value & 0xFFFF).word(value >> 16); }
  // Adds the terminating NUL itself. An empty text is therefore a single zero word, the same bytes
  // as an absent menu or the standard class.
  Bytes& text(std::u16string_view text) {
    for (char16_t unit : text) word(unit);
    return word(0);
  }
  // Alignment is counted from the start of data, so the builder must hold the template from its
  // very first byte. Nothing is added when the length is already a multiple of 4.
  Bytes& pad_to_dword(unsigned char fill) {
    while (data.size() % 4 != 0) data.push_back(fill);
    return *this;
  }
  // Appends the bytes alone, with no length before them; a caller that needs a count writes it
  // first.
  Bytes& raw(std::vector<unsigned char> bytes) {
    data.insert(data.end(), bytes.begin(), bytes.end());
    return *this;
  }

  std::vector<unsigned char> data;
};

// Parses precisely the bytes in the vector; an empty one is passed on with a size of 0.
std::optional<DialogTemplate> parse(const std::vector<unsigned char>& bytes) {
  return parse_dialog_template(bytes.data(), bytes.size());
}

// Gives an empty vector when the resource is missing, which the size checks in the tests then
// report.
std::vector<unsigned char> shipped_template() {
  const Resource* resource = find_resource("DIALOG", "#103");
  if (resource == nullptr) return {};
  return {resource->data, resource->data + resource->size};
}

// These two build the expected values. A NameOrNumber with a number has an empty text, and one
// with a name has no number; the default value has neither and stands for an absent menu or the
// standard class.
NameOrNumber number(std::uint16_t value) { return {.text = {}, .number = value}; }
NameOrNumber name(std::u16string text) { return {.text = std::move(text), .number = std::nullopt}; }

TEST(DialogTemplate, ShippedHelpDialogReadsAsDesigned) {
  const std::vector<unsigned char> bytes = shipped_template();
  ASSERT_EQ(bytes.size(), 204u);
  const std::optional<DialogTemplate> dialog = parse(bytes);
  // Stops here when parsing failed, since everything below reads through the optional.
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->style, 0x80C000C0u);
  EXPECT_EQ(dialog->extended_style, 0u);
  EXPECT_EQ(dialog->x, 0);
  EXPECT_EQ(dialog->y, 0);
  EXPECT_EQ(dialog->width, 214);
  EXPECT_EQ(dialog->height, 173);
  EXPECT_EQ(dialog->menu, NameOrNumber{});
  EXPECT_EQ(dialog->window_class, NameOrNumber{});
  EXPECT_TRUE(dialog->caption == u"Vennork游戏帮助");
  EXPECT_EQ(dialog->font_point_size, 10);
  EXPECT_TRUE(dialog->font_face == u"System");
  ASSERT_EQ(dialog->items.size(), 3u);

  struct Expected {
    std::uint32_t style;
    int x, y, width, height;
    std::uint16_t id;
    std::uint16_t class_atom;
    NameOrNumber text;
  };
  // Listed in the order the template stores its controls, which the parsed items must keep. 0xFFFF
  // is the stored form of the ID -1.
  const Expected expected[] = {
      {0x5000000E, 7, 26, 200, 140, 0xFFFF, STATIC_CLASS_ATOM, number(102)},
      {0x50020001, 7, 7, 114, 18, 0xFFFF, STATIC_CLASS_ATOM,
       name(u"本游戏操作方式如下图所示。\n祝你玩的愉快。")},
      {0x50010000, 129, 7, 78, 15, 1001, BUTTON_CLASS_ATOM, name(u"关闭帮助，继续游戏")},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("control " + std::to_string(i + 1));
    const DialogItemTemplate& item = dialog->items[i];
    EXPECT_EQ(item.style, expected[i].style);
    EXPECT_EQ(item.extended_style, 0u);
    EXPECT_EQ(item.x, expected[i].x);
    EXPECT_EQ(item.y, expected[i].y);
    EXPECT_EQ(item.width, expected[i].width);
    EXPECT_EQ(item.height, expected[i].height);
    EXPECT_EQ(item.id, expected[i].id);
    EXPECT_EQ(item.window_class, number(expected[i].class_atom));
    EXPECT_EQ(item.text, expected[i].text);
    EXPECT_TRUE(item.creation_data.empty());
  }
}

// Tries every length from 0 to 203. Even the last byte counts: the final field is the button's
// creation data count at 202, so a template of 203 bytes lacks half of it.
TEST(DialogTemplate, EveryTruncatedShippedTemplateIsRefused) {
  const std::vector<unsigned char> bytes = shipped_template();
  ASSERT_EQ(bytes.size(), 204u);
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    // A copy of exactly that size, so that the sanitizers catch any read past it.
    const std::vector<unsigned char> prefix(bytes.begin(), bytes.begin() + size);
    EXPECT_FALSE(parse(prefix)) << size << " bytes";
  }
}

// A dialog of two controls in every form the classic template allows: a
// named menu and class, no DS_SETFONT, a control named by class name with
// creation data, padding that holds junk, negative coordinates.
Bytes two_control_template() {
  Bytes bytes;
  // This style lacks the DS_SETFONT bit, 0x40, so no font size or face follows the caption, and
  // the first control comes straight after the padding.
  bytes.dword(0x80C00000).dword(0x00000008).word(2);
  // Coordinates are signed 16-bit values; -5 is stored as 0xFFFB and has to be read back as -5.
  bytes.word(static_cast<std::uint16_t>(-5)).word(3).word(100).word(50);
  bytes.text(u"MENU").text(u"MyDialog").text(u"Title");
  // The fixed fields take 18 bytes and the three texts 10, 18 and 12, which makes 58, so two junk
  // bytes bring the first control to 60.
  bytes.pad_to_dword(0xEE);
  bytes.dword(0x50000000).dword(0x00000200).word(1).word(static_cast<std::uint16_t>(-2));
  // The class is given by name here, while the control's text is a number: 0xFFFF says that the
  // next word, 9, is that number.
  bytes.word(30).word(10).word(7).text(u"Slider").word(0xFFFF).word(9);
  // The count covers only the bytes after it. This control runs from 60 to 101, so the padding
  // that follows is three bytes long and the second control starts at 104.
  bytes.word(3).raw({0xA1, 0xA2, 0xA3});
  bytes.pad_to_dword(0x55);
  bytes.dword(0x50010000).dword(0).word(4).word(5).word(6).word(7).word(8);
  bytes.word(0xFFFF).word(BUTTON_CLASS_ATOM).text(u"OK").word(0);
  return bytes;
}

// The padding bytes are not zero, so a reader that failed to skip them would put them into the
// next control's style and fail here.
TEST(DialogTemplate, ReadsNamesNumbersCreationDataAndSkipsPadding) {
  const std::optional<DialogTemplate> dialog = parse(two_control_template().data);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->style, 0x80C00000u);
  EXPECT_EQ(dialog->extended_style, 8u);
  EXPECT_EQ(dialog->x, -5);
  EXPECT_EQ(dialog->y, 3);
  EXPECT_EQ(dialog->width, 100);
  EXPECT_EQ(dialog->height, 50);
  EXPECT_EQ(dialog->menu, name(u"MENU"));
  EXPECT_EQ(dialog->window_class, name(u"MyDialog"));
  EXPECT_TRUE(dialog->caption == u"Title");
  // Without DS_SETFONT the font fields stay at 0 and empty; they must not be filled from the bytes
  // of the first control.
  EXPECT_EQ(dialog->font_point_size, 0);
  EXPECT_TRUE(dialog->font_face.empty());
  ASSERT_EQ(dialog->items.size(), 2u);

  const DialogItemTemplate& slider = dialog->items[0];
  EXPECT_EQ(slider.style, 0x50000000u);
  EXPECT_EQ(slider.extended_style, 0x200u);
  EXPECT_EQ(slider.x, 1);
  EXPECT_EQ(slider.y, -2);
  EXPECT_EQ(slider.width, 30);
  EXPECT_EQ(slider.height, 10);
  EXPECT_EQ(slider.id, 7);
  EXPECT_EQ(slider.window_class, name(u"Slider"));
  EXPECT_EQ(slider.text, number(9));
  EXPECT_EQ(slider.creation_data, (std::vector<unsigned char>{0xA1, 0xA2, 0xA3}));

  const DialogItemTemplate& button = dialog->items[1];
  EXPECT_EQ(button.x, 4);
  EXPECT_EQ(button.height, 7);
  EXPECT_EQ(button.id, 8);
  EXPECT_EQ(button.window_class, number(BUTTON_CLASS_ATOM));
  EXPECT_EQ(button.text, name(u"OK"));
  EXPECT_TRUE(button.creation_data.empty());
}

// Covers the forms where 0xFFFF announces a number in the next word, for both the menu and the
// class. The single zero word after them is the empty caption, and the font size and face must
// still be found right behind it. With a count of 0 the template may end there.
TEST(DialogTemplate, MenuAndClassByNumberAndAnEmptyCaption) {
  Bytes bytes;
  bytes.dword(DS_SETFONT).dword(0).word(0).word(0).word(0).word(10).word(10);
  bytes.word(0xFFFF).word(4).word(0xFFFF).word(0x8002).word(0);
  bytes.word(9).text(u"Face");
  const std::optional<DialogTemplate> dialog = parse(bytes.data);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->menu, number(4));
  EXPECT_EQ(dialog->window_class, number(0x8002));
  EXPECT_TRUE(dialog->caption.empty());
  EXPECT_EQ(dialog->font_point_size, 9);
  EXPECT_TRUE(dialog->font_face == u"Face");
  EXPECT_TRUE(dialog->items.empty());
}

// Resources are rounded up to whole DWORDs; what follows the last control
// belongs to no field.
TEST(DialogTemplate, BytesAfterTheLastControlAreIgnored) {
  std::vector<unsigned char> bytes = shipped_template();
  const std::optional<DialogTemplate> shipped = parse(bytes);
  ASSERT_TRUE(shipped);
  // A whole DWORD is added, which keeps the size even; the odd_size case below shows that a single
  // extra byte is refused.
  bytes.insert(bytes.end(), {0x12, 0x34, 0x56, 0x78});
  EXPECT_EQ(parse(bytes), shipped);
}

// The name ends the test's name, and bytes is a whole template that must give no result.
struct MalformedCase {
  const char* name;
  std::vector<unsigned char> bytes;
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class MalformedTemplate : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedTemplate, IsRefused) {
  // Exactly the case's bytes, so that the sanitizers catch any read past them.
  const std::vector<unsigned char> bytes = GetParam().bytes;
  EXPECT_FALSE(parse(bytes));
}

// Replaces one word of the shipped template and leaves its length alone. When the template doesn't
// reach at + 2, the result is empty, so nothing is written past the end.
std::vector<unsigned char> shipped_with_word(std::size_t at, std::uint16_t value) {
  std::vector<unsigned char> bytes = shipped_template();
  if (bytes.size() < at + 2) return {};
  bytes[at] = value & 0xFF;
  bytes[at + 1] = value >> 8;
  return bytes;
}

// The shipped template with bytes added at its end; one extra byte gives an odd size of 205.
std::vector<unsigned char> shipped_and(std::vector<unsigned char> more) {
  std::vector<unsigned char> bytes = shipped_template();
  bytes.insert(bytes.end(), more.begin(), more.end());
  return bytes;
}

// The count follows the style and extended style, two DWORDs.
constexpr std::size_t ITEM_COUNT_AT = 8;

// The fixed fields of a dialog 9 units square at 0, 0, up to its menu.
Bytes header(std::uint32_t style, std::uint16_t item_count) {
  // The chained calls return a reference to the temporary builder, so std::move is needed to move
  // its bytes into the result instead of copying them. The header comes to 18 bytes.
  return std::move(Bytes().dword(style).dword(0).word(item_count).word(0).word(0).word(9).word(9));
}

// No menu, the standard class and the caption "T": the whole template when
// the style lacks DS_SETFONT and the count is 0.
Bytes through_caption(std::uint32_t style, std::uint16_t item_count) {
  // Menu and class take one zero word each and the caption 4 bytes, for 26 in all. A control added
  // after this therefore needs pad_to_dword first, which brings it to 28.
  return std::move(header(style, item_count).word(0).word(0).text(u"T"));
}

// Each case breaks one rule. The shipped template holds three controls, so a count of 4 asks for
// one that starts at its very end. control_cut_short has just 4 of the 18 bytes that come before a
// control's class. In creation_data_past_the_end those 18 are all zero, followed by a class, an
// empty text and the count, so only the count is wrong.
INSTANTIATE_TEST_SUITE_P(
    DialogTemplate, MalformedTemplate,
    testing::Values(
        // A DLGTEMPLATEEX without controls, which read as a classic template
        // would pass for one: version 1 and signature 0xFFFF, help id,
        // extended style, style, count, place, menu, class and caption.
        MalformedCase{"extended_form", Bytes()
                                           .word(1)
                                           .word(0xFFFF)
                                           .dword(0)
                                           .dword(0)
                                           .dword(0x80C00000)
                                           .raw({0, 0, 0, 0, 0, 0, 100, 0, 50, 0, 0, 0, 0, 0})
                                           .text(u"T")
                                           .data},
        MalformedCase{"one_control_more_than_it_holds", shipped_with_word(ITEM_COUNT_AT, 4)},
        MalformedCase{"largest_control_count", shipped_with_word(ITEM_COUNT_AT, 0xFFFF)},
        MalformedCase{"odd_size", shipped_and({0x00})},
        MalformedCase{"unterminated_caption", header(0, 0).word(0).word(0).word(u'T').data},
        MalformedCase{"unterminated_menu_name", header(0, 0).word(u'M').data},
        MalformedCase{"menu_number_missing", header(0, 0).word(0xFFFF).data},
        MalformedCase{"font_missing", through_caption(DS_SETFONT, 0).data},
        MalformedCase{"unterminated_font_face",
                      through_caption(DS_SETFONT, 0).word(8).word(u'S').data},
        MalformedCase{"control_cut_short", through_caption(0, 1).pad_to_dword(0).dword(0).data},
        // A count of 4 creation bytes with only 2 after it.
        MalformedCase{"creation_data_past_the_end", through_caption(0, 1)
                                                        .pad_to_dword(0)
                                                        .raw(std::vector<unsigned char>(18))
                                                        .word(0xFFFF)
                                                        .word(BUTTON_CLASS_ATOM)
                                                        .word(0)
                                                        .word(4)
                                                        .word(0xABCD)
                                                        .data},
        MalformedCase{"empty", {}}),
    testing::PrintToStringParamName());

}  // namespace
