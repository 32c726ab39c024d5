#include "tools/dialog_template/dialog_encode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two controls after a caption that ends off a DWORD boundary, the first with
// three bytes of creation data, so that both controls need padding before them.
DialogTemplate two_controls() {
  DialogTemplate dialog;
  dialog.style = 0x80C00000;
  dialog.x = -1;
  dialog.y = 2;
  dialog.width = 30;
  dialog.height = 40;
  dialog.menu.text = u"M";
  dialog.window_class.number = 7;
  dialog.caption = u"Hey";
  // Not written: the style lacks DS_SETFONT.
  dialog.font_point_size = 12;
  dialog.font_face = u"X";

  DialogItemTemplate first;
  first.style = 0x50000000;
  first.extended_style = 0x200;
  first.x = 1;
  first.y = 2;
  first.width = 3;
  first.height = 4;
  first.id = 0xFFFF;
  first.window_class.text = u"Ab";
  first.text.number = 102;
  first.creation_data = {0xA1, 0xA2, 0xA3};

  DialogItemTemplate second;
  second.style = 0x50010000;
  second.x = 5;
  second.y = 6;
  second.width = 7;
  second.height = 8;
  second.id = 1001;
  second.window_class.number = BUTTON_CLASS_ATOM;

  dialog.items = {first, second};
  return dialog;
}

const std::vector<unsigned char> FIRST_CONTROL = {
    0x00, 0x00, 0x00, 0x50, 0x00, 0x02, 0x00, 0x00,  // style, extended style
    0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00,  // x, y, width, height
    0xFF, 0xFF,                                      // id
    0x41, 0x00, 0x62, 0x00, 0x00, 0x00,              // class "Ab"
    0xFF, 0xFF, 0x66, 0x00,                          // text: resource 102
    0x03, 0x00, 0xA1, 0xA2, 0xA3,                    // creation data
};

const std::vector<unsigned char> SECOND_CONTROL = {
    0x00, 0x00, 0x01, 0x50, 0x00, 0x00, 0x00, 0x00,  // style, extended style
    0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x08, 0x00,  // x, y, width, height
    0xE9, 0x03,                                      // id 1001
    0xFF, 0xFF, 0x80, 0x00,                          // class: the button atom
    0x00, 0x00,                                      // no text
    0x00, 0x00,                                      // no creation data
};

std::vector<unsigned char> joined(std::vector<std::vector<unsigned char>> parts) {
  std::vector<unsigned char> bytes;
  for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

TEST(DialogEncode, WritesEachFieldInOrderAndStartsEachControlOnADword) {
  const std::vector<unsigned char> expected = joined({
      {
          0x00, 0x00, 0xC0, 0x80, 0x00, 0x00, 0x00, 0x00,  // style, extended style
          0x02, 0x00,                                      // controls
          0xFF, 0xFF, 0x02, 0x00, 0x1E, 0x00, 0x28, 0x00,  // x -1, y, width, height
          0x4D, 0x00, 0x00, 0x00,                          // menu "M"
          0xFF, 0xFF, 0x07, 0x00,                          // class 7
          0x48, 0x00, 0x65, 0x00, 0x79, 0x00, 0x00, 0x00,  // caption "Hey", ends at 34
          0x00, 0x00,                                      // to 36
      },
      FIRST_CONTROL,       // ends at 69
      {0x00, 0x00, 0x00},  // to 72
      SECOND_CONTROL,
  });
  EXPECT_EQ(encode_dialog_template(two_controls()), expected);
}

TEST(DialogEncode, WritesTheFontAfterTheCaptionOnlyWithSetFont) {
  DialogTemplate dialog = two_controls();
  dialog.style |= DS_SETFONT;
  const std::vector<unsigned char> bytes = encode_dialog_template(dialog);
  ASSERT_EQ(bytes.size(), 102u);
  EXPECT_EQ(bytes[0], 0x40);
  const std::vector<unsigned char> font(bytes.begin() + 34, bytes.begin() + 40);
  EXPECT_EQ(font, (std::vector<unsigned char>{0x0C, 0x00, 0x58, 0x00, 0x00, 0x00}));
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 40, bytes.begin() + 73), FIRST_CONTROL);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 73, bytes.begin() + 76),
            (std::vector<unsigned char>{0, 0, 0}));
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 76, bytes.end()), SECOND_CONTROL);
}

TEST(DialogEncode, EndsOnAWholeWordAfterOddCreationData) {
  DialogTemplate dialog = two_controls();
  dialog.items.pop_back();
  const std::vector<unsigned char> bytes = encode_dialog_template(dialog);
  ASSERT_EQ(bytes.size(), 70u);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 36, bytes.begin() + 69), FIRST_CONTROL);
  EXPECT_EQ(bytes[69], 0);
}

}  // namespace
