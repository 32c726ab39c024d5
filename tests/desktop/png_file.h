// PNG files as the harness's images, read and written with libpng, apart
// from the SDL_image the game decodes its pictures with.
#pragma once

#include <optional>
#include <string>

#include "tests/desktop/x_desktop.h"

namespace png_file {

// Pixels as 0xAARRGGBB, the alpha in the top byte; nothing when the file
// cannot be read as a PNG.
std::optional<x_desktop::Image> read(const std::string& path);

// Writes the image opaque, as 8-bit RGB; false when the file cannot be written.
bool write(const std::string& path, const x_desktop::Image& image);

}  // namespace png_file
