#include "screens/pictures.h"

#include <algorithm>
#include <array>
#include <iterator>

// Only frame has a size of its own: the window's.
#define VENNORK_DEFINE_RESOURCE_PICTURE(name, load_place, width, height) Picture name;
#define VENNORK_DEFINE_FRAME_PICTURE(name) Picture name(500, 350);
VENNORK_PICTURES(VENNORK_DEFINE_RESOURCE_PICTURE, VENNORK_DEFINE_FRAME_PICTURE)
#undef VENNORK_DEFINE_RESOURCE_PICTURE
#undef VENNORK_DEFINE_FRAME_PICTURE

namespace {

struct ResourcePicture {
  Picture* picture;
  const char* name;
  int load_place;
};

#define VENNORK_RESOURCE_PICTURE_ENTRY(name, load_place, width, height) {&name, #name, load_place},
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

}  // namespace

void load_pictures() {
  for (const ResourcePicture* p : LOAD_ORDER) {
    load_resource_picture(p->picture, "IMAGE", p->name, 0, 0, false);
  }
}
