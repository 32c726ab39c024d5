// Reading the bitmaps a dialog shows from their resource form.
#include "platform/dialogs/dialog_bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Overwrites four bytes in place, lowest byte first; the vector must already reach at + 4.
void put_u32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// A 2×2 bitmap: top row red, green; bottom row blue, white.
std::vector<unsigned char> two_by_two(int bits, bool bottom_up) {
  // Two 32-bit pixels make 8 bytes; two 24-bit ones make 6, padded to 8.
  constexpr std::size_t row_bytes = 8;
  // 40 header bytes and two rows of 8 make 56. The zero fill also leaves the compression field at
  // 16 uncompressed and the row padding at 0.
  std::vector<unsigned char> bytes(40 + 2 * row_bytes, 0);
  put_u32(bytes, 0, 40);
  put_u32(bytes, 4, 2);
  // The sign of the height tells the row order: positive for bottom-up, negative for top-down.
  // Here -2 is stored as 0xFFFFFFFE.
  put_u32(bytes, 8, bottom_up ? 2 : static_cast<std::uint32_t>(-2));
  bytes[12] = 1;
  // The depth is a 16-bit field, but 24 and 32 both fit its low byte.
  bytes[14] = static_cast<unsigned char>(bits);
  const std::uint32_t top[2] = {0xFF0000, 0x00FF00};
  const std::uint32_t bottom[2] = {0x0000FF, 0xFFFFFF};
  for (int stored = 0; stored < 2; ++stored) {
    // The first stored row is the bottom one just when the bitmap is bottom-up, so the comparison
    // picks the right row for both orders.
    const std::uint32_t* row = (stored == 0) == bottom_up ? bottom : top;
    for (int col = 0; col < 2; ++col) {
      // Pixels are stored blue, green, red: 0xFF0000 becomes 00 00 FF. At 32 bits the fourth byte
      // stays 0.
      unsigned char* p = &bytes[40 + stored * row_bytes + col * (bits / 8)];
      p[0] = row[col] & 0xFF;
      p[1] = row[col] >> 8 & 0xFF;
      p[2] = row[col] >> 16;
    }
  }
  return bytes;
}

// All four combinations must decode to the same pixels, top row first.
TEST(DecodeDib, ReadsRowsInEitherOrderAtBothDepths) {
  for (int bits : {24, 32}) {
    for (bool bottom_up : {true, false}) {
      const std::vector<unsigned char> bytes = two_by_two(bits, bottom_up);
      Picture picture;
      ASSERT_TRUE(decode_dib(&picture, bytes.data(), bytes.size())) << bits << " bits";
      ASSERT_EQ(picture.width, 2);
      ASSERT_EQ(picture.height, 2);
      EXPECT_EQ(picture.pixels,
                (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}))
          << bits << " bits, " << (bottom_up ? "bottom-up" : "top-down");
    }
  }
}

TEST(DecodeDib, RefusesWhatItCannotReadAndLeavesThePictureAlone) {
  struct Case {
    const char* what;
    std::size_t at;  // a 32-bit field to spoil, or the size to cut to
    std::uint32_t value;
    bool cut;
  };
  // The first size is 55 bytes, one short of the full 56, and the second is one short of the
  // 40-byte header.
  const Case cases[] = {
      {"pixels cut short", 40 + 15, 0, true},
      {"header cut short", 39, 0, true},
      {"8 bits a pixel with a colour table", 14, 8, false},
      {"run-length compressed", 16, 1, false},
      {"no width", 4, 0, false},
      {"no height", 8, 0, false},
      {"a header larger than the bytes", 0, 4096, false},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = two_by_two(32, true);
    if (c.cut) {
      bytes.resize(c.at);
    } else if (c.at == 14) {
      bytes[14] = static_cast<unsigned char>(c.value);
    } else {
      put_u32(bytes, c.at, c.value);
    }
    // A 3×1 picture differs from the 2×2 bitmap, so a refused decode that had already resized it
    // would show.
    Picture picture(3, 1);
    EXPECT_FALSE(decode_dib(&picture, bytes.data(), bytes.size())) << c.what;
    EXPECT_EQ(picture.width, 3) << c.what;
    EXPECT_EQ(picture.pixels.size(), 3u) << c.what;
  }
}

}  // namespace
