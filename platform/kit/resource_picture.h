// Pictures decoded from the JPEG images among the program's resources.
#pragma once

#include "platform/kit/picture.h"

// Decodes the resource of that type and name into the picture; with width =
// height = 0 the picture takes the image's own size, otherwise that size.
// resize is not looked at: every picture takes the decoded size. A missing or
// undecodable resource leaves the picture unchanged.
void load_resource_picture(Picture* picture, const char* type, const char* name, int width,
                           int height, bool resize);
