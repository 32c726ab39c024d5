// GBK text drawn onto the draw target, without anti-aliasing, in the target's
// text colour, background mode and font.
#pragma once

#include <cstdint>

constexpr int TRANSPARENT = 1;  // text leaves the pixels behind its glyphs
constexpr int OPAQUE = 2;       // text fills its character cells first

// The draw target's background mode: TRANSPARENT or OPAQUE.
void set_text_background_mode(int mode);
// The draw target's text colour, 0x00BBGGRR.
void set_text_colour(std::uint32_t colour);
// Character cells height pixels high in the face named in GBK; width 0 leaves
// the widths to the face, and any other width is kept but not looked at.
void set_text_style(int height, int width, const char* face);
// One line of GBK text with the top-left corner of its character cell at (x, y).
void draw_text(int x, int y, const char* text);
// How wide the line of GBK text is in the draw target's font, in pixels.
int text_width(const char* text);
// Readies the font of that height and face and the text in it, in the
// background, so that drawing it later costs what any later drawing costs;
// returns at once, and drawing pictures meanwhile never waits for it.
void prepare_text(int height, const char* face, const char* text);
