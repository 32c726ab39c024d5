// Platform layer only: device-independent bitmaps as BITMAP resources carry them: a
// BITMAPINFOHEADER directly followed by the pixels.
#pragma once

#include <cstddef>

#include "platform/kit/picture.h"

// Reads an uncompressed 24- or 32-bit bitmap, stored bottom-up or top-down,
// into the picture. False, the picture unchanged, for anything else or for
// bytes that end before the pixels do.
bool decode_dib(Picture* picture, const unsigned char* data, std::size_t size);
