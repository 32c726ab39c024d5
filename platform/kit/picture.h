// Pictures: off-screen images the kit draws on and copies, each with its own
// text colour, background mode and font. Colours are passed as 0x00BBGGRR;
// pixels are stored as 0x00RRGGBB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit/text.h"

// The raster operation of a copy that replaces the pixels beneath.
constexpr std::uint32_t SRCCOPY = 0x00CC0020;

// Created with a size it is all black; created empty it is 0×0 and draws
// nothing until an image is decoded into it.
struct Picture {
  Picture() = default;
  Picture(int width, int height);
  // Takes the kit's lock: the exit clean-up that releases the process-wide
  // pictures may run on another thread while the game thread is drawing.
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // The pixel at (x, y), which must lie inside the picture.
  std::uint32_t pixel(int x, int y) const { return pixels[y * width + x]; }

  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row by row from the top

  std::uint32_t text_colour = 0x00FFFFFF;  // 0x00BBGGRR
  std::uint32_t text_background = 0;       // 0x00BBGGRR, for OPAQUE
  int text_background_mode = OPAQUE;
  int font_height = 16;
  int font_width = 0;
  std::string font_face = "\xcb\xce\xcc\xe5";  // 宋体
};

// Makes the picture width×height pixels, all black; 0×0 empties it and lets
// its pixels' memory go. Its text settings stay.
void resize_picture(Picture* picture, int width, int height);

// Where drawing goes from now on: a Picture, or the window for nullptr.
void set_draw_target(Picture* target);

// Copies the whole picture with its top-left corner at (x, y), replacing the
// pixels beneath, clipped to the draw target; a copy onto the window shows at
// once. SRCCOPY is the only operation there is, so rop is not looked at.
void draw_picture(int x, int y, const Picture* picture, std::uint32_t rop);

// Copies the width×height part of the picture whose top-left corner is
// (from_x, from_y) with that corner at (x, y), as draw_picture copies a whole
// one: the part is clipped to the picture, the copy to the draw target.
void draw_picture_part(int x, int y, int width, int height, const Picture* picture, int from_x,
                       int from_y, std::uint32_t rop);
