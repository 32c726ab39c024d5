// The Win32 kit without a window: GBK through code page 936, the resources
// the executable carries, WIC decoding and GDI text on Pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/kit/graphics.h"
#include "platform/kit/internal/gbk.h"

#include <windows.h>

namespace {

// Tests the kit in-process with no window open. Tables of texts and resource names drive the
// parameterised tests; resources are found in the running executable, then compared byte for byte
// with files or decoded into a Picture whose pixels are examined. The text tests draw with GDI
// onto a local Picture through a drawing target that is global state: it is set first, then style
// and colours, then the text is measured and drawn. The target must be cleared afterwards, as it
// would otherwise still refer to a Picture that is gone.
struct Conversion {
  const char* name;
  std::string gbk;
  std::wstring utf16;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Conversion; without it a failure would print the struct as raw bytes.
void PrintTo(const Conversion& c, std::ostream* out) { *out << c.name; }

class GbkUtf16 : public testing::TestWithParam<Conversion> {};

TEST_P(GbkUtf16, ConvertsWithCodePage936) {
  EXPECT_EQ(gbk_to_utf16(GetParam().gbk), GetParam().utf16);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GbkUtf16,
    testing::Values(Conversion{"Exit", "\xb3\xf6\xbf\xda", L"\u51fa\u53e3"},
                    Conversion{"Ascii", "Vennork", L"Vennork"}, Conversion{"Empty", "", L""},
                    Conversion{"WindowTitle", "Vennork\xa1\xaa\xa1\xaaTasmir\xb1\xe0\xd0\xb4",
                               L"Vennork\u2014\u2014Tasmir\u7f16\u5199"},
                    // A lead byte with nothing after it, and 0xFF, which GBK never uses.
                    Conversion{"InvalidBytesSkipped",
                               "A\xff"
                               "B\xb3",
                               L"AB"}),
    [](const testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

TEST(GbkUtf8, ConvertsBothWaysThroughUtf16) {
  const std::string gbk = "\xb3\xf6\xbf\xda";
  const std::string utf8 = "\xe5\x87\xba\xe5\x8f\xa3";
  EXPECT_EQ(gbk_to_utf8(gbk), utf8);
  EXPECT_EQ(utf8_to_gbk(utf8), gbk);
}

// A file that cannot be opened gives an empty vector, not an exception, so the caller's comparison
// is what fails.
std::vector<unsigned char> file_bytes(const char* path, std::size_t skip) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  // The clamp keeps the end iterator in range: skipping 14 of 10 bytes erases 10 and leaves
  // nothing.
  bytes.erase(bytes.begin(), bytes.begin() + std::min(skip, bytes.size()));
  return bytes;
}

// Copies a resource out of the running executable, which the null module handle stands for. A
// resource that is not found gives an empty vector. The locked pointer refers to the loaded module
// and needs no release.
std::vector<unsigned char> resource_bytes(LPCSTR type, LPCSTR name) {
  HRSRC found = FindResourceA(nullptr, name, type);
  if (!found) return {};
  const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)));
  return {data, data + SizeofResource(nullptr, found)};
}

// The loader's view of the executable: what DialogBoxParamA and the static
// control take, byte for byte what the Linux build embeds.
TEST(Resources, HelpDialogAndBitmapAreTheLinuxBuildsBytes) {
  const std::vector<unsigned char> dialog =
      resource_bytes(MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(103));
  const std::vector<unsigned char> bitmap =
      resource_bytes(MAKEINTRESOURCEA(2), MAKEINTRESOURCEA(102));
  // Without these two checks a missing resource and a missing file would compare equal, both being
  // empty.
  ASSERT_FALSE(dialog.empty());
  ASSERT_FALSE(bitmap.empty());
  EXPECT_EQ(dialog, file_bytes(HELP_DIALOG_TEMPLATE, 0));
  // A .bmp file begins with a 14-byte BITMAPFILEHEADER that a bitmap resource does not carry.
  EXPECT_EQ(bitmap, file_bytes(HELP_BITMAP, 14));
}

TEST(Resources, AreInChinesePrc) {
  // The language is given explicitly because FindResourceA would choose one by itself. MAKELANGID
  // puts the sublanguage above bit 10: 2 << 10 | 4 is 0x0804, Chinese (PRC).
  EXPECT_NE(FindResourceExA(nullptr, "IMAGE", "MENU",
                            MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)),
            nullptr);
}

class GamePicture : public testing::TestWithParam<const char*> {};

TEST_P(GamePicture, DecodesFromTheResources) {
  Picture picture;
  load_resource_picture(&picture, "IMAGE", GetParam(), 0, 0, false);
  EXPECT_GT(picture.width, 0);
  EXPECT_GT(picture.height, 0);
  EXPECT_EQ(picture.pixels.size(), static_cast<std::size_t>(picture.width) * picture.height);
  // The top byte of a pixel must stay zero, so an alpha value left in by the decoder fails here.
  // all_of also accepts an empty range, which the size checks above rule out.
  EXPECT_TRUE(std::all_of(picture.pixels.begin(), picture.pixels.end(),
                          [](std::uint32_t p) { return p <= 0x00FFFFFF; }));
  std::set<std::uint32_t> colours(picture.pixels.begin(), picture.pixels.end());
  EXPECT_GT(colours.size(), 1u) << "a decoded picture of one colour";
}

INSTANTIATE_TEST_SUITE_P(Pictures, GamePicture,
                         testing::Values("BORDER", "EMPTY", "CC", "GY", "ZF", "ZY", "MC", "HZ",
                                         "BING", "GAMEITF", "MENU", "ABTGAME", "MAPMENU", "WIN"));

TEST(DecodePicture, ScreensAre500By350AndScaleToTheSizeAsked) {
  Picture menu;
  load_resource_picture(&menu, "IMAGE", "MENU", 0, 0, false);
  EXPECT_EQ(menu.width, 500);
  EXPECT_EQ(menu.height, 350);
  Picture small;
  load_resource_picture(&small, "IMAGE", "MENU", 50, 35, true);
  EXPECT_EQ(small.width, 50);
  EXPECT_EQ(small.height, 35);
  // Nearest neighbour: the scaled picture's pixels are the original's.
  const std::set<std::uint32_t> colours(menu.pixels.begin(), menu.pixels.end());
  // A filter that averaged neighbours would make colours the full-size picture lacks, and their
  // count would be 0.
  EXPECT_TRUE(std::all_of(small.pixels.begin(), small.pixels.end(),
                          [&](std::uint32_t p) { return colours.count(p) == 1; }));
}

TEST(DecodePicture, LeavesThePictureAloneOnBytesThatAreNoImageOrAMissingResource) {
  Picture picture(3, 2);
  // One marked pixel tells an untouched picture from one cleared or reallocated at the same size.
  picture.pixels[1] = 0x123456;
  const std::vector<std::uint32_t> before = picture.pixels;
  const unsigned char garbage[] = {0xFF, 0xD8, 0x00, 0x01, 0x02};
  EXPECT_FALSE(decode_picture(&picture, garbage, sizeof garbage, 0, 0));
  load_resource_picture(&picture, "IMAGE", "NOSUCHPICTURE", 0, 0, false);
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.pixels, before);
}

// The names and the text are GBK bytes written as escapes, so they do not depend on the encoding
// the compiler assumes for the source.
const char SONG_FACE[] = "\xcb\xce\xcc\xe5";             // 宋体
const char KAI_FACE[] = "\xbf\xac\xcc\xe5";              // 楷体
const char TEXT[] = "\xbf\xaa\xca\xbc\xd3\xce\xcf\xb7";  // 开始游戏

struct TextCase {
  const char* name;
  const char* face;
  int mode;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class TextOnPicture : public testing::TestWithParam<TextCase> {
 protected:
  // Runs even when a failed assertion leaves the test body early.
  void TearDown() override { set_draw_target(nullptr); }
};

// Glyphs in the text colour and nothing between: no anti-aliasing; an opaque
// background fills exactly the text's width and the cell's height.
TEST_P(TextOnPicture, DrawsSolidGlyphsInTheTextColour) {
  constexpr std::uint32_t GROUND = 0x102030;
  constexpr std::uint32_t GLYPH = 0xFFEE00;       // 0x00RRGGBB
  constexpr std::uint32_t BACKGROUND = 0x0000C0;  // 0x00RRGGBB
  Picture picture(200, 60);
  std::fill(picture.pixels.begin(), picture.pixels.end(), GROUND);
  set_draw_target(&picture);
  set_text_style(24, 0, GetParam().face);
  // A COLORREF has red in its low byte, the reverse of a pixel: red FF, green EE, blue 00 is
  // 0x0000EEFF here and 0xFFEE00 in the picture. Likewise 0x00C00000 below becomes 0x0000C0.
  set_text_colour(0x0000EEFF);  // 0x00BBGGRR
  picture.text_background = 0x00C00000;
  set_text_background_mode(GetParam().mode);
  const int width = text_width(TEXT);
  // Four characters in a 24-pixel font must each average more than half the height, so the width
  // has to exceed 48.
  EXPECT_GT(width, 4 * 12);
  draw_text(10, 20, TEXT);

  long glyph_pixels = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // The cell is half-open: rows 20 to 43, and for a width of 96 columns 10 to 105.
      const bool in_cell = x >= 10 && x < 10 + width && y >= 20 && y < 20 + 24;
      const std::uint32_t p = picture.pixel(x, y);
      if (p == GLYPH) {
        ++glyph_pixels;
        EXPECT_TRUE(in_cell) << "glyph pixel outside the cell at " << x << "," << y;
      } else if (in_cell) {
        // A blended edge pixel equals neither the glyph colour nor the colour expected here, so
        // anti-aliasing fails the test.
        EXPECT_EQ(p, GetParam().mode == OPAQUE ? BACKGROUND : GROUND) << "at " << x << "," << y;
      } else {
        EXPECT_EQ(p, GROUND) << "at " << x << "," << y;
      }
    }
  }
  // In transparent mode a call that drew nothing would pass every check in the loop; this one
  // catches it.
  EXPECT_GT(glyph_pixels, 100);
}

INSTANTIATE_TEST_SUITE_P(Faces, TextOnPicture,
                         testing::Values(TextCase{"SongTransparent", SONG_FACE, TRANSPARENT},
                                         TextCase{"SongOpaque", SONG_FACE, OPAQUE},
                                         TextCase{"KaiTransparent", KAI_FACE, TRANSPARENT},
                                         // No such face: 宋体 stands in.
                                         TextCase{"MissingFaceOpaque", "NoSuchFace", OPAQUE}),
                         [](const testing::TestParamInfo<TextCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(TextOnPictureEdges, IsClippedAtEveryEdge) {
  Picture picture(20, 10);
  set_draw_target(&picture);
  set_text_style(24, 0, SONG_FACE);
  set_text_colour(0x00FFFFFF);
  // On a 20 by 10 picture the first text starts beyond the left and top edges, the second runs
  // past the right and bottom, and the third starts 500 pixels to the left.
  for (const auto& [x, y] : {std::pair{-15, -12}, std::pair{12, 5}, std::pair{-500, 0}}) {
    draw_text(x, y, TEXT);
  }
  EXPECT_EQ(picture.pixels.size(), 200u);
  EXPECT_EQ(text_width(""), 0);
  // No fixture clears the target here, so it is done before the picture goes out of scope.
  set_draw_target(nullptr);
}

}  // namespace
