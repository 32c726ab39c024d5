// Every picture file is the kind of JPEG the game embeds: baseline, JFIF at
// 96 dots per inch, 8-bit YCbCr with 4:2:0 sampling, at the size its screen
// draws it. The markers are read straight from the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "screens/pictures.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_names.h"

namespace {

struct FrameComponent {
  int id = 0;
  int sampling = 0;  // horizontal factor in the high nibble, vertical in the low
};

struct JpegHeader {
  bool jfif_first = false;  // APP0 "JFIF\0" straight after SOI
  int density_units = -1;
  int x_density = 0;
  int y_density = 0;
  int frame_marker = 0;  // 0xC0 for baseline
  int precision = 0;
  int width = 0;
  int height = 0;
  std::vector<FrameComponent> components;
};

int big_endian_16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] << 8 | bytes[at + 1];
}

bool is_start_of_frame(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments from SOI up to the start of the scan; nullopt when the
// bytes are no JPEG or a segment runs past the end.
std::optional<JpegHeader> read_jpeg_header(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  JpegHeader header;
  bool first_segment = true;
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return std::nullopt;
    const int marker = bytes[at + 1];
    const std::size_t length = big_endian_16(bytes, at + 2);
    const std::size_t body = at + 4;
    if (length < 2 || at + 2 + length > bytes.size()) return std::nullopt;
    if (marker == 0xE0 && first_segment && length >= 16 &&
        std::string(bytes.begin() + body, bytes.begin() + body + 5) == std::string("JFIF\0", 5)) {
      header.jfif_first = true;
      header.density_units = bytes[body + 7];
      header.x_density = big_endian_16(bytes, body + 8);
      header.y_density = big_endian_16(bytes, body + 10);
    }
    if (is_start_of_frame(marker) && length >= 8) {
      header.frame_marker = marker;
      header.precision = bytes[body];
      header.height = big_endian_16(bytes, body + 1);
      header.width = big_endian_16(bytes, body + 3);
      const std::size_t count = bytes[body + 5];
      if (length < 8 + 3 * count) return std::nullopt;
      for (std::size_t i = 0; i < count; ++i) {
        header.components.push_back({bytes[body + 6 + 3 * i], bytes[body + 7 + 3 * i]});
      }
    }
    if (marker == 0xDA) return header;
    first_segment = false;
    at += 2 + length;
  }
  return std::nullopt;
}

struct PictureFile {
  const char* name;
  int width;
  int height;
};

// The game's list of its pictures.
#define VENNORK_PICTURE_FILE(name, load_place, width, height) {#name, width, height},
#define VENNORK_NO_FILE(name)
const PictureFile PICTURE_FILES[] = {VENNORK_PICTURES(VENNORK_PICTURE_FILE, VENNORK_NO_FILE)};
#undef VENNORK_PICTURE_FILE
#undef VENNORK_NO_FILE

void PrintTo(const PictureFile& file, std::ostream* out) {
  *out << file.name << " " << file.width << "x" << file.height;
}

class PictureFiles : public testing::TestWithParam<PictureFile> {
 protected:
  JpegHeader header() const {
    const std::string path = std::string(VENNORK_ASSETS_DIR) + "/" + GetParam().name + ".jpg";
    const std::optional<JpegHeader> read = read_jpeg_header(file_bytes(path));
    if (!read) ADD_FAILURE() << path << " is no readable JPEG";
    return read.value_or(JpegHeader{});
  }
};

TEST_P(PictureFiles, OpenWithAJfifHeaderAtNinetySixDotsPerInch) {
  const JpegHeader jpeg = header();
  EXPECT_TRUE(jpeg.jfif_first);
  EXPECT_EQ(jpeg.density_units, 1) << "1 means dots per inch";
  EXPECT_EQ(jpeg.x_density, 96);
  EXPECT_EQ(jpeg.y_density, 96);
}

TEST_P(PictureFiles, AreBaselineEightBitYCbCrWithLuminanceSampledTwiceEachWay) {
  const JpegHeader jpeg = header();
  EXPECT_EQ(jpeg.frame_marker, 0xC0) << "SOF0, not progressive or extended";
  EXPECT_EQ(jpeg.precision, 8);
  ASSERT_EQ(jpeg.components.size(), 3u);
  EXPECT_EQ(jpeg.components[0].id, 1);
  EXPECT_EQ(jpeg.components[0].sampling, 0x22);
  EXPECT_EQ(jpeg.components[1].sampling, 0x11);
  EXPECT_EQ(jpeg.components[2].sampling, 0x11);
}

TEST_P(PictureFiles, HaveTheSizeTheirScreenDrawsThemAt) {
  const JpegHeader jpeg = header();
  EXPECT_EQ(jpeg.width, GetParam().width);
  EXPECT_EQ(jpeg.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, PictureFiles, testing::ValuesIn(PICTURE_FILES),
                         NamedByParam{});

}  // namespace
