// Counts of what a game started under them draws, read while it runs: the
// texts it measures (TTF_SizeUTF8), the window's repaints (XPutImage, or
// SDL_UpdateWindowSurface and its Rects) and the pixels they repaint.
// A small library preloaded into the game counts the calls into a file both
// processes map; the game itself knows nothing of it.
#pragma once

struct PaintCounts {
  long texts_measured = 0;
  long repaints = 0;
  long pixels_repainted = 0;
};

class PaintCounter {
 public:
  // Sets LD_PRELOAD and the file's path for the programs started while it
  // lives; throws std::runtime_error when the file cannot be made.
  PaintCounter();
  ~PaintCounter();
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;

  // The counts until now.
  PaintCounts counts() const;
  // Stops setting LD_PRELOAD for programs started from now on.
  void stop_preloading();

 private:
  long* shared_ = nullptr;
};
