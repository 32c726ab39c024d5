// Preloaded into the game by PaintCounter: counts its calls of TTF_SizeUTF8
// (a text measured) and its repaints, with the pixels they repaint: through
// Xlib's XPutImage, or SDL_UpdateWindowSurface or SDL_UpdateWindowSurfaceRects
// where the kit paints through SDL's surface, into the shared file, and
// passes them on.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

long* counts = nullptr;

__attribute__((constructor)) void map_counts() {
  const char* path = std::getenv("VENNORK_PAINT_COUNTS");
  if (!path) return;
  const int file = open(path, O_RDWR);
  if (file < 0) return;
  void* mapped = mmap(nullptr, 3 * sizeof(long), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
  close(file);
  if (mapped != MAP_FAILED) counts = static_cast<long*>(mapped);
}

enum Count { TEXTS_MEASURED, REPAINTS, PIXELS_REPAINTED };

void count(Count which, long amount = 1) {
  if (counts) std::atomic_ref<long>(counts[which]).fetch_add(amount);
}

// SDL's SDL_Rect, as laid out in its header (not included: its declarations
// of the functions below would clash with these).
struct Rect {
  int x, y, w, h;
};

// The pixels the rectangles cover, overlaps counted twice.
long area_of(const void* rects, int count_of_rects) {
  long pixels = 0;
  const auto* rect = static_cast<const Rect*>(rects);
  for (int i = 0; i < count_of_rects; ++i) pixels += static_cast<long>(rect[i].w) * rect[i].h;
  return pixels;
}

template <typename Function>
Function next_definition(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int TTF_SizeUTF8(void* font, const char* text, int* width, int* height) {
  using SizeUtf8 = int (*)(void*, const char*, int*, int*);
  static const SizeUtf8 real = next_definition<SizeUtf8>("TTF_SizeUTF8");
  count(TEXTS_MEASURED);
  return real(font, text, width, height);
}

extern "C" int XPutImage(void* display, unsigned long drawable, void* gc, void* image, int src_x,
                         int src_y, int dest_x, int dest_y, unsigned width, unsigned height) {
  using PutImage =
      int (*)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned);
  static const PutImage real = next_definition<PutImage>("XPutImage");
  count(REPAINTS);
  count(PIXELS_REPAINTED, static_cast<long>(width) * height);
  return real(display, drawable, gc, image, src_x, src_y, dest_x, dest_y, width, height);
}

extern "C" int SDL_UpdateWindowSurface(void* window) {
  using UpdateWindowSurface = int (*)(void*);
  static const UpdateWindowSurface real =
      next_definition<UpdateWindowSurface>("SDL_UpdateWindowSurface");
  count(REPAINTS);
  // The game's one window is 500×350.
  count(PIXELS_REPAINTED, 500 * 350);
  return real(window);
}

extern "C" int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count_of_rects) {
  using UpdateWindowSurfaceRects = int (*)(void*, const void*, int);
  static const UpdateWindowSurfaceRects real =
      next_definition<UpdateWindowSurfaceRects>("SDL_UpdateWindowSurfaceRects");
  count(REPAINTS);
  count(PIXELS_REPAINTED, area_of(rects, count_of_rects));
  return real(window, rects, count_of_rects);
}
