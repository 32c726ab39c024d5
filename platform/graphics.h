// The graphics kit: one fixed-size window on a thread of its own, off-screen
// Pictures decoded from the program's resources, picture copies and GBK text
// onto the window or a Picture, and a queue of mouse messages.
//
// Every text the kit takes is GBK. Colours are passed as 0x00BBGGRR; pixels
// are stored as 0x00RRGGBB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A native window handle: the X11 window id.
using WindowHandle = unsigned long;

constexpr std::uint32_t SRCCOPY = 0x00CC0020;

constexpr int TRANSPARENT = 1;  // text leaves the pixels behind its glyphs
constexpr int OPAQUE = 2;       // text fills its character cells first

// An off-screen image with its own text colour, background mode and font.
// Created with a size it is all black; created empty it is 0×0 and draws
// nothing until an image is decoded into it.
struct Picture {
  Picture() = default;
  Picture(int width, int height);
  // Takes the kit's lock: the exit clean-up that releases the process-wide
  // pictures runs on the window thread while the game thread may be drawing.
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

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

// Opens the window with a drawing area of width×height pixels, all black, and
// returns once it exists. The window becomes the draw target.
void open_graphics_window(int width, int height, int flags);
WindowHandle graphics_window_handle();

// Decodes the resource of that type and name (a JPEG image) into the picture;
// with width = height = 0 and resize false the picture takes the image's own
// size. A missing or undecodable resource leaves the picture unchanged.
void load_resource_picture(Picture* picture, const char* type, const char* name, int width,
                           int height, bool resize);

// nullptr: the window.
void set_draw_target(Picture* target);

// Copies the whole picture with its top-left corner at (x, y), replacing the
// pixels beneath, clipped to the target. A copy onto the window shows at once.
void draw_picture(int x, int y, const Picture* picture, std::uint32_t rop);

void set_text_background_mode(int mode);
void set_text_colour(std::uint32_t colour);
// Character cells height pixels high; width 0 leaves the widths to the face.
void set_text_style(int height, int width, const char* face);
// One line with the top-left corner of its character cell at (x, y).
void draw_text(int x, int y, const char* text);
int text_width(const char* text);

// The window messages a MouseEvent carries.
constexpr std::uint32_t WM_MOUSEMOVE = 0x200;
constexpr std::uint32_t WM_LBUTTONDOWN = 0x201;
constexpr std::uint32_t WM_LBUTTONUP = 0x202;
constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x203;
constexpr std::uint32_t WM_RBUTTONDOWN = 0x204;
constexpr std::uint32_t WM_RBUTTONUP = 0x205;
constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x206;
constexpr std::uint32_t WM_MBUTTONDOWN = 0x207;
constexpr std::uint32_t WM_MBUTTONUP = 0x208;
constexpr std::uint32_t WM_MBUTTONDBLCLK = 0x209;
constexpr std::uint32_t WM_MOUSEWHEEL = 0x20A;

struct MouseEvent {
  std::uint32_t message;
  bool ctrl;
  bool shift;
  bool left;
  bool middle;
  bool right;
  std::int16_t x;
  std::int16_t y;
  std::int16_t wheel;  // in steps of 120 a notch, 0 for other messages
};

constexpr int MOUSE_QUEUE_CAPACITY = 63;

// True when an event is queued; never waits.
bool mouse_event_waiting();
// Removes and returns the oldest event, waiting for one when none is queued.
MouseEvent next_mouse_event();
