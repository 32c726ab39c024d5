// Platform layer only: the window thread, which owns the game window and
// every SDL video call, and runs what other threads hand it.
#pragma once

#include <SDL2/SDL.h>

#include <functional>

#include "platform/kit/picture.h"
#include "platform/kit/window.h"

// Starts the thread, which starts SDL on the display and then waits for
// start_window_thread, returning at once: SDL's start, the longest step
// before the first screen, runs while the game still looks for a copy of
// itself. Nothing shows, and nothing is said of a failure, until the window
// is asked for. Does nothing when the thread is started already.
void start_display();

// Starts the thread unless start_display did, and has it open the game
// window with a drawing area of width×height pixels showing the kit's window
// content, returning at once: the window is made while the game goes on
// (decoding its pictures). The window appears with the first drawing on it.
// Does nothing when asked already. Where the display cannot be opened, the
// window cannot be made or cannot show true colour, the thread ends the
// process with status 1 and one line on stderr.
void start_window_thread(int width, int height);
bool window_thread_started();

// The game window's X11 window id, as soon as SDL has made the window, before
// the thread has done with it; 0 when it cannot be, or before the window is
// asked for.
WindowHandle game_window_handle();

// Shows on the game window what drawing changed of the kit's copy of its
// content: once the window shows, where its visual takes the content's
// pixels as they are, by putting them on it at once from the calling
// thread; otherwise by having the window thread repaint it, unless a repaint
// is waiting already, and returning at once. Nothing before the window
// opens. The caller holds the kit lock.
void queue_window_repaint();

// Runs work on the window thread and returns when it is done; on the window
// thread itself it runs at once. The caller must not hold the kit lock (the
// window thread takes it to repaint). Without a window it does nothing.
void run_on_window_thread(const std::function<void()>& work);

// Window thread only: the events of another window of ours (a dialog) go to
// handler instead of being dropped, until the routing stops.
void route_window_events(Uint32 window_id, std::function<void(const SDL_Event&)> handler);
void stop_routing_window_events(Uint32 window_id);

// The game window, once it is made; nullptr when it cannot be, or before the
// thread starts. Its calls belong to the window thread.
SDL_Window* game_window();

// While disabled the game window queues no mouse event and ignores its close
// box, as under a modal dialog. Enabling it first handles, still disabled,
// every event the window got until then, however late they are read.
void set_game_window_enabled(bool enabled);

// Window thread only: while set, the game window hands the keyboard focus on
// to this window (a modal dialog) whenever it gets it; nullptr ends that.
void keep_focus_on(SDL_Window* window);

// Window thread only: the window is told of no pointer crossing. SDL answers
// each crossing with round trips to the server (giving up grabs the kit
// never makes and, while one of its windows has the focus, reading the whole
// keyboard back), so a pointer going to and fro between a dialog and the
// game window kept this thread waiting on the server while the events piled
// up in Xlib's queue, whose memory is never given back. Where the pointer
// is comes with every move and button event.
void take_no_crossing_events(SDL_Window* window);
