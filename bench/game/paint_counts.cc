/*
 * Makes a temporary file of three longs, maps it shared and leaves its path and the preloaded
 * library's in the environment, which programs started later inherit.
 */
#include "bench/game/paint_counts.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

constexpr std::size_t COUNTS_BYTES = 3 * sizeof(long);

}  // namespace

PaintCounter::PaintCounter() {
  char path[] = "/tmp/vennork-paint-counts-XXXXXX";
  const int file = mkstemp(path);
  // Growing the empty file fills it with zeros, so the counts start at 0.
  if (file < 0 || ftruncate(file, COUNTS_BYTES) != 0) {
    throw std::runtime_error("no file for the paint counts");
  }
  void* mapped = mmap(nullptr, COUNTS_BYTES, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
  close(file);
  if (mapped == MAP_FAILED) throw std::runtime_error("the paint counts cannot be mapped");
  shared_ = static_cast<long*>(mapped);
  // The destructor finds the file to unlink through this variable.
  setenv("VENNORK_PAINT_COUNTS", path, 1);
  setenv("LD_PRELOAD", PAINT_COUNTER_LIBRARY, 1);
}

PaintCounter::~PaintCounter() {
  stop_preloading();
  const char* path = std::getenv("VENNORK_PAINT_COUNTS");
  if (path) unlink(path);
  unsetenv("VENNORK_PAINT_COUNTS");
  munmap(shared_, COUNTS_BYTES);
}

// The loads are atomic one by one, not together: a repaint may be counted before its pixels are.
PaintCounts PaintCounter::counts() const {
  return {std::atomic_ref<long>(shared_[0]).load(), std::atomic_ref<long>(shared_[1]).load(),
          std::atomic_ref<long>(shared_[2]).load()};
}

void PaintCounter::stop_preloading() { unsetenv("LD_PRELOAD"); }
