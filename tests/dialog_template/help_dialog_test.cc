// The help dialog's template as the build writes it (build/assets/help_dialog.bin)
// and as the game carries it (DIALOG #103): the classic DLGTEMPLATE of
// assets/help_dialog.dlg, read field by field at its byte offsets, apart
// from the game's own reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/kit/internal/resources.h"
#include "tests/support/file_bytes.h"

namespace {

// The last field in FIELDS, button_creation_data, is a WORD at 202, so the template ends at 204.
constexpr std::size_t TEMPLATE_SIZE = 204;

std::vector<std::uint8_t> built_template() { return file_bytes(VENNORK_HELP_DIALOG_TEMPLATE); }

// A missing resource gives an empty vector, so a test that checks the size first fails there
// instead of reading through a null pointer.
std::vector<std::uint8_t> embedded_template() {
  const Resource* resource = find_resource("DIALOG", "#103");
  if (resource == nullptr) return {};
  return {resource->data, resource->data + resource->size};
}

// One fixed-size number of the template, at an offset counted from the template's first byte. The
// name also becomes the end of a test's name, so it has to be unique in the table and made of
// letters, digits and underscores.
struct Field {
  const char* name;
  std::size_t at;
  int size;  // 2 for a WORD, 4 for a DWORD
  std::uint32_t value;
};

// googletest finds this by argument-dependent lookup, and PrintToStringParamName builds the test
// names from what it prints.
void PrintTo(const Field& field, std::ostream* out) { *out << field.name; }

// Every control begins on a multiple of 4: the picture at 64, the label at 92 and the button at
// 160. Only the first needs padding, the WORD at 62, because the picture ends exactly at 92 and
// the label exactly at 160. If a text in the template changes length, the offsets after it move
// too, here and in TEXTS.
const Field FIELDS[] = {
    {"dialog_style", 0, 4, 0x80C000C0},
    {"dialog_extended_style", 4, 4, 0},
    {"control_count", 8, 2, 3},
    {"dialog_x", 10, 2, 0},
    {"dialog_y", 12, 2, 0},
    {"dialog_width", 14, 2, 214},
    {"dialog_height", 16, 2, 173},
    {"no_menu", 18, 2, 0x0000},
    {"standard_dialog_class", 20, 2, 0x0000},
    // the caption's 11 characters and NUL from 22 to 46
    {"font_point_size", 46, 2, 10},
    // the face's 6 characters and NUL from 48 to 62
    {"padding_to_the_first_control", 62, 2, 0},

    {"picture_style", 64, 4, 0x5000000E},
    {"picture_extended_style", 68, 4, 0},
    {"picture_x", 72, 2, 7},
    {"picture_y", 74, 2, 26},
    {"picture_width", 76, 2, 200},
    {"picture_height", 78, 2, 140},
    {"picture_id", 80, 2, 0xFFFF},
    {"picture_class_mark", 82, 2, 0xFFFF},
    {"picture_class_static", 84, 2, 0x0082},
    {"picture_text_mark", 86, 2, 0xFFFF},
    {"picture_bitmap_102", 88, 2, 102},
    {"picture_creation_data", 90, 2, 0},

    {"label_style", 92, 4, 0x50020001},
    {"label_extended_style", 96, 4, 0},
    {"label_x", 100, 2, 7},
    {"label_y", 102, 2, 7},
    {"label_width", 104, 2, 114},
    {"label_height", 106, 2, 18},
    {"label_id", 108, 2, 0xFFFF},
    {"label_class_mark", 110, 2, 0xFFFF},
    {"label_class_static", 112, 2, 0x0082},
    // the label's 21 characters and NUL from 114 to 158
    {"label_creation_data", 158, 2, 0},

    {"button_style", 160, 4, 0x50010000},
    {"button_extended_style", 164, 4, 0},
    {"button_x", 168, 2, 129},
    {"button_y", 170, 2, 7},
    {"button_width", 172, 2, 78},
    {"button_height", 174, 2, 15},
    {"button_id", 176, 2, 1001},
    {"button_class_mark", 178, 2, 0xFFFF},
    {"button_class_button", 180, 2, 0x0080},
    // the button's 9 characters and NUL from 182 to 202
    {"button_creation_data", 202, 2, 0},
};

// One string of the template; it takes up 2 * (length + 1) bytes from its offset.
struct Text {
  const char* name;
  std::size_t at;
  std::u16string text;  // followed by its NUL
};

void PrintTo(const Text& text, std::ostream* out) { *out << text.name; }

// The caption has 11 characters, so with its NUL it fills 24 bytes, from 22 up to the font size at
// 46.
const Text TEXTS[] = {
    {"caption", 22, u"Vennork游戏帮助"},
    {"font_face", 48, u"System"},
    {"label", 114, u"本游戏操作方式如下图所示。\n祝你玩的愉快。"},
    {"button", 182, u"关闭帮助，继续游戏"},
};

// The vectors are compared inside EXPECT_TRUE, so a mismatch reports only that they differ,
// without listing their bytes.
TEST(HelpDialogTemplate, BuiltFileIsTheEmbeddedResourceOf204Bytes) {
  const std::vector<std::uint8_t> built = built_template();
  EXPECT_EQ(built.size(), TEMPLATE_SIZE) << VENNORK_HELP_DIALOG_TEMPLATE;
  EXPECT_EQ(embedded_template().size(), TEMPLATE_SIZE);
  EXPECT_TRUE(built == embedded_template());
}

// Checks the two tables against each other, without reading the template. A count of 0 shows a
// byte that no entry covers, and 2 shows entries that overlap. An entry that runs past byte 203
// makes at() throw, which also fails the test.
TEST(HelpDialogTemplate, FieldsAndTextsAccountForEveryByteOnce) {
  std::vector<int> owners(TEMPLATE_SIZE, 0);
  for (const Field& field : FIELDS) {
    for (int i = 0; i < field.size; ++i) ++owners.at(field.at + i);
  }
  for (const Text& text : TEXTS) {
    for (std::size_t i = 0; i < 2 * (text.text.size() + 1); ++i) ++owners.at(text.at + i);
  }
  for (std::size_t at = 0; at < TEMPLATE_SIZE; ++at) EXPECT_EQ(owners[at], 1) << "byte " << at;
}

class HelpDialogField : public testing::TestWithParam<Field> {};

TEST_P(HelpDialogField, HoldsItsValue) {
  const Field& field = GetParam();
  const std::vector<std::uint8_t> bytes = embedded_template();
  // The offsets below are only valid in a template of full length, so a wrong size stops the test
  // before anything is read.
  ASSERT_EQ(bytes.size(), TEMPLATE_SIZE);
  EXPECT_EQ(little_endian(bytes, field.at, field.size), field.value)
      << std::hex << "0x" << little_endian(bytes, field.at, field.size) << " at " << std::dec
      << field.at;
}

INSTANTIATE_TEST_SUITE_P(HelpDialogTemplate, HelpDialogField, testing::ValuesIn(FIELDS),
                         testing::PrintToStringParamName());

class HelpDialogText : public testing::TestWithParam<Text> {};

TEST_P(HelpDialogText, IsUtf16LittleEndianWithItsNul) {
  const Text& text = GetParam();
  const std::vector<std::uint8_t> bytes = embedded_template();
  ASSERT_EQ(bytes.size(), TEMPLATE_SIZE);
  // The loop runs one step past the last character in order to check the terminating NUL, for
  // which a 0 is expected.
  for (std::size_t i = 0; i <= text.text.size(); ++i) {
    const std::uint32_t expected = i < text.text.size() ? text.text[i] : 0;
    EXPECT_EQ(little_endian(bytes, text.at + 2 * i, 2), expected) << "character " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(HelpDialogTemplate, HelpDialogText, testing::ValuesIn(TEXTS),
                         testing::PrintToStringParamName());

}  // namespace
