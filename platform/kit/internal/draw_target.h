// Platform layer only: where drawing goes, the window's own copy of its
// content or a Picture. Callers hold the kit lock.
#pragma once

struct Picture;

// The kit's copy of the window's content; 0×0 until the window opens.
Picture& window_content();

// The Picture drawing goes to: the chosen one, or the window's content.
Picture& draw_target();
bool drawing_on_window();
// nullptr chooses the window.
void choose_draw_target(Picture* target);

// A rectangle of the window's content, right and bottom excluded.
struct ContentArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool empty() const { return left >= right || top >= bottom; }
};

// Notes that drawing changed this part of the window's content, so that the
// next repaint shows it; clipped to the content.
void note_window_change(ContentArea area);
// What drawing changed since the last call, and forgets it: a repaint shows
// only that. Empty when nothing changed.
ContentArea take_window_change();

// Makes the window's content width×height pixels, all black, and the draw
// target, as a window opening does. Takes the kit lock itself.
void open_window_content(int width, int height);
