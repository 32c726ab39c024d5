/*
 * Writes and reads binary PPM images, three bytes to a pixel after a short text header. The reader
 * accepts the header the writer makes.
 */
#include "tests/support/ppm_file.h"

#include <fstream>
#include <string>

bool write_ppm(const std::filesystem::path& path, int width, int height,
               const std::vector<std::uint32_t>& pixels) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << ' ' << height << "\n255\n";
  for (std::uint32_t pixel : pixels) {
    // The top byte is dropped: 0x00123456 is written as 12 34 56.
    const char rgb[] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                        static_cast<char>(pixel)};
    out.write(rgb, sizeof rgb);
  }
  // Flushing first makes a failure to write buffered bytes show in the result.
  return static_cast<bool>(out.flush());
}

std::optional<PpmImage> read_ppm(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  PpmImage image;
  int maximum = 0;
  in >> magic >> image.width >> image.height >> maximum;
  // Skips the single whitespace byte after the maximum; the next byte is already pixel data.
  in.get();
  if (!in || magic != "P6" || maximum != 255) return std::nullopt;
  for (int k = 0; k < image.width * image.height; ++k) {
    unsigned char rgb[3];
    if (!in.read(reinterpret_cast<char*>(rgb), sizeof rgb)) return std::nullopt;
    image.pixels.push_back(std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2]);
  }
  return image;
}
