// The window on X11 is the window thread's, which makes it and runs it.
#include <malloc.h>

#include "platform/kit/back_end.h"
#include "platform/kit/x11/window_thread.h"

namespace {

// Each screen of its own decodes a picture of the window's size and lets it
// go once shown. glibc maps such a block apart and unmaps it when freed, but
// then raises the size it maps apart to the block's, so every later one is
// carved from the heap and stays resident after it is freed, on top of the
// window content and the frame. A fixed threshold (the default's starting
// value) keeps every picture block mapped apart, back to the system when let go.
constexpr int MAPPED_APART_FROM = 128 * 1024;

}  // namespace

void open_window(int width, int height) {
  mallopt(M_MMAP_THRESHOLD, MAPPED_APART_FROM);
  start_window_thread(width, height);
}

WindowHandle window_handle() { return game_window_handle(); }
