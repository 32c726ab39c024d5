// Images decoded into Pictures by the back end's decoder (SDL_image, the
// Windows Imaging Component), from bytes the test makes itself.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit/back_end.h"
#include "platform/kit/graphics.h"

namespace {

// A small lossless image (PNG) with a distinct pixel at each place, so that
// swapped channels, rows or columns show.
const std::uint32_t PATTERN[2][3] = {{0x00FF0000, 0x0000FF00, 0x000000FF},
                                     {0x00123456, 0x00FFFFFF, 0x00000000}};

// Works bit by bit from the low end, starting from all ones and inverting the result, as PNG
// defines its checksum. The from index lets put_chunk leave out everything that stands before the
// chunk's type.
std::uint32_t crc32(const std::vector<unsigned char>& bytes, std::size_t from) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    crc ^= bytes[i];
    // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in only when a one is shifted out.
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

void put_big_endian(std::vector<unsigned char>& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(value >> shift & 0xFF);
}

void put_chunk(std::vector<unsigned char>& png, const char* type,
               const std::vector<unsigned char>& data) {
  put_big_endian(png, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so its start is noted after the
  // length is written.
  const std::size_t typed_from = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  put_big_endian(png, crc32(png, typed_from));
}

// PATTERN as an 8-bit RGB PNG, its rows in one stored (uncompressed) deflate block.
std::vector<unsigned char> pattern_image() {
  // Each row is a filter byte and three pixels of three bytes, so the two rows come to 20 bytes.
  std::vector<unsigned char> rows;
  for (const auto& row : PATTERN) {
    rows.push_back(0);  // no filter
    for (std::uint32_t pixel : row) {
      rows.insert(rows.end(),
                  {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                   static_cast<unsigned char>(pixel)});
    }
  }
  // a starts at 1 and sums the bytes; b sums the successive values of a. Both are kept below
  // 65521.
  std::uint32_t a = 1, b = 0;  // Adler-32
  for (unsigned char byte : rows) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  const auto length = static_cast<std::uint16_t>(rows.size());
  // A two-byte zlib header, then 1 for a final stored block, then the length and its complement,
  // low byte first: 20 gives 14 00 EB FF. A decoder may refuse the block if the two do not match.
  std::vector<unsigned char> zlib = {0x78,
                                     0x01,
                                     0x01,
                                     static_cast<unsigned char>(length),
                                     static_cast<unsigned char>(length >> 8),
                                     static_cast<unsigned char>(~length),
                                     static_cast<unsigned char>(~length >> 8)};
  zlib.insert(zlib.end(), rows.begin(), rows.end());
  // The sum is taken over the plain rows, not over the zlib bytes, and is stored high byte first,
  // unlike the block's length.
  put_big_endian(zlib, b << 16 | a);

  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  put_big_endian(header, 3);
  put_big_endian(header, 2);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", zlib);
  put_chunk(png, "IEND", {});
  return png;
}

// A 3×3 picture marked so that any change to it shows.
struct MarkedPicture : Picture {
  // Neither the 3×3 size nor this colour occurs in the pattern image, so even a partly stored
  // result would be noticed.
  MarkedPicture() : Picture(3, 3) { pixels.assign(9, 0x00ABCDEF); }
};

void expect_unchanged(const Picture& picture) {
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.height, 3);
  EXPECT_EQ(picture.pixels, std::vector<std::uint32_t>(9, 0x00ABCDEF));
}

TEST(DecodePicture, TakesTheImagesOwnSizeAndPixelsAsRrggbb) {
  const std::vector<unsigned char> image = pattern_image();
  Picture picture;
  ASSERT_TRUE(decode_picture(&picture, image.data(), image.size(), 0, 0));
  ASSERT_EQ(picture.width, 3);
  ASSERT_EQ(picture.height, 2);
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 3; ++col) EXPECT_EQ(picture.pixel(col, row), PATTERN[row][col]);
  }
}

TEST(DecodePicture, NonzeroSizeScalesTheImage) {
  const std::vector<unsigned char> image = pattern_image();
  Picture picture;
  // 6×4 doubles both sides of the 3×2 image. Only two opposite corners are compared, which leaves
  // open how the pixels between them are blended.
  ASSERT_TRUE(decode_picture(&picture, image.data(), image.size(), 6, 4));
  EXPECT_EQ(picture.width, 6);
  EXPECT_EQ(picture.height, 4);
  EXPECT_EQ(picture.pixel(0, 0), PATTERN[0][0]);
  EXPECT_EQ(picture.pixel(5, 3), PATTERN[1][2]);
}

TEST(DecodePicture, UndecodableBytesLeaveThePictureUnchanged) {
  std::vector<unsigned char> image = pattern_image();
  // The whole image is 88 bytes, so 29 remain: the signature and the IHDR chunk up to its
  // checksum, with no pixel data at all.
  image.resize(image.size() / 3);
  const unsigned char not_an_image[] = "not an image at all";
  const unsigned char jpeg_start_only[] = {0xFF, 0xD8, 0x00, 0x01, 0x02};
  // One picture goes through all four failing calls and is checked once at the end, so a change
  // made by any of them is caught.
  MarkedPicture picture;
  EXPECT_FALSE(decode_picture(&picture, image.data(), image.size(), 0, 0));
  EXPECT_FALSE(decode_picture(&picture, not_an_image, sizeof not_an_image, 0, 0));
  EXPECT_FALSE(decode_picture(&picture, jpeg_start_only, sizeof jpeg_start_only, 0, 0));
  EXPECT_FALSE(decode_picture(&picture, nullptr, 0, 0, 0));
  expect_unchanged(picture);
}

}  // namespace
