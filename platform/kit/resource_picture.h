// Pictures decoded from the JPEG images among the program's resources.
#pragma once

#include <cstddef>

#include "platform/kit/picture.h"

// Decodes the resource of that type and name into the picture; with width =
// height = 0 the picture takes the image's own size, otherwise that size.
// resize is not looked at: every picture takes the decoded size. A missing or
// undecodable resource leaves the picture unchanged.
void load_resource_picture(Picture* picture, const char* type, const char* name, int width,
                           int height, bool resize);

// Platform layer only: decodes a JPEG (or any image SDL_image reads) into the
// picture at width×height pixels, each 0 meaning the image's own. False, the
// picture unchanged, when the bytes do not decode.
bool decode_picture(Picture* picture, const unsigned char* data, std::size_t size, int width,
                    int height);
