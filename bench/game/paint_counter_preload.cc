// Preloaded into the game by PaintCounter: counts its calls of TTF_SizeUTF8
// and of SDL_UpdateWindowSurface or SDL_UpdateWindowSurfaceRects (a repaint
// of the whole window or of a part) into the shared file and passes them on.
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
  void* mapped = mmap(nullptr, 2 * sizeof(long), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
  close(file);
  if (mapped != MAP_FAILED) counts = static_cast<long*>(mapped);
}

void count(int which) {
  if (counts) std::atomic_ref<long>(counts[which]).fetch_add(1);
}

template <typename Function>
Function next_definition(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int TTF_SizeUTF8(void* font, const char* text, int* width, int* height) {
  using SizeUtf8 = int (*)(void*, const char*, int*, int*);
  static const SizeUtf8 real = next_definition<SizeUtf8>("TTF_SizeUTF8");
  count(0);
  return real(font, text, width, height);
}

extern "C" int SDL_UpdateWindowSurface(void* window) {
  using UpdateWindowSurface = int (*)(void*);
  static const UpdateWindowSurface real =
      next_definition<UpdateWindowSurface>("SDL_UpdateWindowSurface");
  count(1);
  return real(window);
}

extern "C" int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count_of_rects) {
  using UpdateWindowSurfaceRects = int (*)(void*, const void*, int);
  static const UpdateWindowSurfaceRects real =
      next_definition<UpdateWindowSurfaceRects>("SDL_UpdateWindowSurfaceRects");
  count(1);
  return real(window, rects, count_of_rects);
}
