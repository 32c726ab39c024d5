// The queue of mouse messages between the back end, which appends one for
// each mouse message over the window's drawing area as it comes, and the game
// thread, which takes them in arrival order. Each operation is atomic.
#pragma once

#include <cstdint>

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

// One queued mouse message: the keys and buttons held when it came, and
// where it happened in window pixels.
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

// An event that comes while the queue holds this many is dropped. A move
// that comes while the newest event queued is a move with the same keys and
// buttons held takes that one's place instead: nothing the game acts on is
// lost to a held drag's stream of moves, however long the game is busy.
constexpr int MOUSE_QUEUE_CAPACITY = 63;

// True when an event is queued; never waits.
bool mouse_event_waiting();
// Removes and returns the oldest event, waiting for one when none is queued.
MouseEvent next_mouse_event();
// Returns once an event other than a move is queued, the moves before it
// staying queued in order: a screen that discards moves waits so for what it
// acts on, and moves alone never wake it.
void wait_for_mouse_event_other_than_move();

// The back end's side, for the platform layer only: false when the
// queue is full, the event dropped and the older ones kept.
bool append_mouse_event(const MouseEvent& event);
// Whether the game's wait takes an event of that message now: a move only
// while the game waits in next_mouse_event. Where input comes on the game's
// own thread, the back end resumes the game only for such an event.
bool mouse_wait_takes(std::uint32_t message);
