// Decoding the program's JPEG resources into Pictures.
#pragma once

#include <cstddef>

#include "platform/graphics.h"

// Decodes a JPEG (or any image SDL_image reads) into the picture, at
// width×height pixels, each 0 meaning the image's own. False, the picture
// unchanged, when the bytes do not decode.
bool decode_picture(Picture* picture, const unsigned char* data, std::size_t size, int width,
                    int height);
