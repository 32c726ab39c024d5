// Binary PPM (P6) files of 0x00RRGGBB pixels: what the Windows build draws,
// handed to the end-to-end tests that run it, and the screenshot tool's output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

struct PpmImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row by row from the top
};

// False when the file cannot be written whole.
bool write_ppm(const std::filesystem::path& path, int width, int height,
               const std::vector<std::uint32_t>& pixels);
// Nothing when the file is no 8-bit P6 image or ends early.
std::optional<PpmImage> read_ppm(const std::filesystem::path& path);
