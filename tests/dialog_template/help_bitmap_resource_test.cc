// The help dialog's picture as the game carries it: BITMAP #102 is
// assets/help_bitmap.bmp without its 14-byte file header, so that it starts
// with the BITMAPINFOHEADER as a bitmap resource does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kit/internal/resources.h"
#include "tests/support/file_bytes.h"

namespace {

constexpr std::size_t FILE_HEADER_SIZE = 14;
constexpr std::uint32_t INFO_HEADER_SIZE = 40;

std::vector<std::uint8_t> bitmap_file() {
  return file_bytes(std::string(VENNORK_ASSETS_DIR) + "/help_bitmap.bmp");
}

TEST(HelpBitmapResource, IsTheFileAfterItsFileHeader) {
  const std::vector<std::uint8_t> file = bitmap_file();
  ASSERT_EQ(file.size(), 448054u);
  ASSERT_EQ(file[0], 'B');
  ASSERT_EQ(file[1], 'M');

  const Resource* resource = find_resource("BITMAP", "#102");
  ASSERT_NE(resource, nullptr);
  ASSERT_EQ(resource->size, 448040u);
  const auto [in_file, in_resource] =
      std::mismatch(file.begin() + FILE_HEADER_SIZE, file.end(), resource->data);
  EXPECT_EQ(in_file, file.end()) << "first difference at byte " << in_file - file.begin()
                                 << " of the file";
  const std::uint32_t header_size = resource->data[0] | resource->data[1] << 8 |
                                    resource->data[2] << 16 | resource->data[3] << 24;
  EXPECT_EQ(header_size, INFO_HEADER_SIZE);
}

}  // namespace
