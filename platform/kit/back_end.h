// The contract of the kit's back ends: every function a back end provides,
// in files of its own folder or shared ones its CMake file lists, and what
// each must do. The kit's common code (window.cc, text.cc, picture.cc,
// resource_picture.cc, mouse.cc) builds the game's operations over them;
// the platform layer calls them through this header, the screens never.
// What a back end honours beyond this is said at the top of its CMake file.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/kit/window.h"

struct Picture;

// --- The window ---

// Makes the window, its drawing area width×height pixels, showing
// window_content() (already that size and black), with a close box that ends
// the process with status 0 unless a modal dialog has disabled the window.
// Called once, by the game thread; may return before the window is made, as
// long as what is drawn and shown meanwhile appears once it is.
void open_window(int width, int height);

// The window's native handle, waiting until the window is made; 0 before
// open_window or when the window cannot be made.
WindowHandle window_handle();

// Has the window show its content soon, at least take_window_change()'s area
// (draw_target.h) of it; returns at once. The caller holds the kit lock.
void show_window_content();

// --- Text ---

// Draws the GBK text onto target with the top-left corner of its character
// cell at (x, y), clipped to target: its glyphs without anti-aliasing in the
// target's text colour, font face and cell height, an OPAQUE background
// filling the cell first. Returns the cell's width; 0 when nothing was drawn.
// The caller holds the kit lock.
int draw_glyphs(Picture& target, int x, int y, const char* text);

// How wide the GBK text is in target's font face and cell height, in pixels.
// The caller holds the kit lock.
int glyphs_width(const Picture& target, const char* text);

// Readies the font of that cell height and GBK face and the text in it, so
// that drawing it later costs no more than any later drawing; returns at
// once and never holds up drawing meanwhile. Doing nothing fulfils it where
// readying saves nothing.
void prepare_glyphs(int height, const char* face, const char* text);

// --- Pictures ---

// Decodes the image in the bytes (a JPEG at least) into the picture at
// width×height pixels, each 0 meaning the image's own, scaled without
// blending; false, the picture unchanged, when they do not decode. Any
// thread; takes the kit lock only to hand the picture its pixels.
bool decode_picture(Picture* picture, const unsigned char* data, std::size_t size, int width,
                    int height);

// --- GBK, the encoding of every text the game holds ---

// GBK as UTF-8, skipping any byte sequence GBK does not have. Any thread.
std::string gbk_to_utf8(std::string_view gbk);
// UTF-8 as GBK, skipping any character GBK lacks and any invalid sequence.
std::string utf8_to_gbk(std::string_view utf8);

// --- Waiting for input ---

// The game thread waits for the mouse queue (mouse.h), found empty with
// queue_lock held: returns, the lock held again, once an event may have been
// appended, early at worst. Where input comes on a thread of the back end's
// own, that is waiting on arrived, which each append notifies; where it comes
// on the game's thread, the lock is let go and the thread handed to the
// system until the back end's input comes.
void wait_for_input(std::unique_lock<std::mutex>& queue_lock, std::condition_variable& arrived);
