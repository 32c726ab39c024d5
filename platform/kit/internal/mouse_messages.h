// Platform layer only: a back end's mouse input as the game's window
// messages. A back end says which message came, where and with which keys and
// buttons held; what follows is the same on every back end.
#pragma once

#include <cstdint>

// The three buttons the game has messages for.
enum class MouseButton { LEFT, MIDDLE, RIGHT };

// A button's three messages, the WM_ constants of mouse.h.
struct ButtonMessages {
  std::uint32_t down;
  std::uint32_t up;
  std::uint32_t double_click;
};
ButtonMessages messages_of_button(MouseButton button);

// One mouse message as a back end has it: its place in window pixels, which
// may lie outside the drawing area, and the keys and buttons held when it came.
struct MouseMessage {
  std::uint32_t message = 0;  // one of mouse.h's WM_ constants
  int x = 0;
  int y = 0;
  bool ctrl = false;
  bool shift = false;
  bool left = false;
  bool middle = false;
  bool right = false;
  int wheel = 0;  // for WM_MOUSEWHEEL: 120 a notch, positive away from the player
};

// Queues the message as a MouseEvent when it came over the window's drawing
// area, its wheel turn held to what 16 bits say. Elsewhere it is dropped: a
// window without a mouse capture sees nothing outside its drawing area, such
// as the release that ends a drag beyond its edge. False when dropped, there
// or because the queue is full.
bool queue_mouse_message(const MouseMessage& message);
