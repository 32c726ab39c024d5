#include "screens/pictures.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <utility>

// Empty until decoded, or for frame until the puzzle screen is first composed.
#define VENNORK_DEFINE_RESOURCE_PICTURE(name, load_place, width, height) Picture name;
#define VENNORK_DEFINE_FRAME_PICTURE(name) Picture name;
VENNORK_PICTURES(VENNORK_DEFINE_RESOURCE_PICTURE, VENNORK_DEFINE_FRAME_PICTURE)
#undef VENNORK_DEFINE_RESOURCE_PICTURE
#undef VENNORK_DEFINE_FRAME_PICTURE

namespace {

struct ResourcePicture {
  Picture* picture;
  const char* name;
  int load_place;
  // A picture of the window's size is shown whole on a screen of its own.
  bool shown_whole;
};

#define VENNORK_RESOURCE_PICTURE_ENTRY(name, load_place, width, height) \
  {&name, #name, load_place, (width) == 500 && (height) == 350},
#define VENNORK_NO_ENTRY(name)
constexpr ResourcePicture RESOURCE_PICTURES[] = {
    VENNORK_PICTURES(VENNORK_RESOURCE_PICTURE_ENTRY, VENNORK_NO_ENTRY)};
#undef VENNORK_RESOURCE_PICTURE_ENTRY
#undef VENNORK_NO_ENTRY

constexpr std::array<const ResourcePicture*, std::size(RESOURCE_PICTURES)> LOAD_ORDER = [] {
  std::array<const ResourcePicture*, std::size(RESOURCE_PICTURES)> order{};
  for (const ResourcePicture& p : RESOURCE_PICTURES) order[p.load_place] = &p;
  return order;
}();
static_assert(std::none_of(LOAD_ORDER.begin(), LOAD_ORDER.end(),
                           [](const ResourcePicture* p) { return p == nullptr; }),
              "each place in the load order is one picture's");

void decode(const ResourcePicture& p) {
  load_resource_picture(p.picture, "IMAGE", p.name, 0, 0, false);
}

const ResourcePicture* entry_of(const Picture* picture) {
  for (const ResourcePicture& p : RESOURCE_PICTURES) {
    if (p.picture == picture) return &p;
  }
  return nullptr;
}

// Whether the ten are decoded, reported once by whoever decodes them. Never
// freed: the decoding may still run when the exit clean-up does, and then
// waits at the kit's lock until the process has ended.
struct Loading {
  std::mutex lock;
  std::condition_variable done_reported;
  bool started = false;
  bool done = false;
};

Loading& loading() {
  static auto* const state = new Loading;
  return *state;
}

void decode_composed_pictures() {
  for (const ResourcePicture* p : LOAD_ORDER) {
    if (!p->shown_whole) decode(*p);
  }
  Loading& state = loading();
  std::lock_guard guard(state.lock);
  state.done = true;
  state.done_reported.notify_all();
}

}  // namespace

// True for the caller that is to decode them.
bool begin_loading() {
  std::lock_guard guard(loading().lock);
  return !std::exchange(loading().started, true);
}

void load_pictures() {
  if (begin_loading()) decode_composed_pictures();
  Loading& state = loading();
  std::unique_lock guard(state.lock);
  state.done_reported.wait(guard, [&] { return state.done; });
}

void start_loading_pictures() {
  if (begin_loading()) run_in_background(decode_composed_pictures);
}

void load_screen_picture(Picture* picture) {
  const ResourcePicture* entry = entry_of(picture);
  if (entry && entry->shown_whole && picture->width == 0) decode(*entry);
}

void show_screen_picture(Picture* picture) {
  load_screen_picture(picture);
  set_draw_target(nullptr);
  draw_picture(0, 0, picture, SRCCOPY);
  resize_picture(picture, 0, 0);
}
