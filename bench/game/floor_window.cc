// The floor the game is measured against: the least an SDL2 program does to
// show the game's first screen. It opens a 500×350 window with the hints the
// game's kit sets, skips the input method's Compose table as the kit does,
// decodes the main menu's JPEG from the same embedded resources, shows it and
// waits until it is closed.
//
// Given --swap-on-release, it also decodes the soldier's and the free cell's
// pictures, and on each left release swaps the two cells of column 2, rows 4
// and 5 (where the first level's soldier stands above a free cell) and
// repaints that 50×100 rectangle: the least a move costs, for the latency of
// a release.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/kit/internal/resources.h"

namespace {

SDL_Surface* decoded(const char* name) {
  const Resource* resource = find_resource("IMAGE", name);
  if (!resource) return nullptr;
  return IMG_Load_RW(SDL_RWFromConstMem(resource->data, static_cast<int>(resource->size)), 1);
}

// As the kit does before SDL starts: an empty Compose table unless the
// player chose one, and no session bus started for SDL.
void skip_what_the_kit_skips() {
  const char* home = std::getenv("HOME");
  std::error_code error;
  if (!std::getenv("XCOMPOSEFILE") &&
      !(home && std::filesystem::exists(std::filesystem::path(home) / ".XCompose", error))) {
    setenv("XCOMPOSEFILE", "/dev/null", 0);
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

}  // namespace

int main(int argc, char** argv) {
  const bool swap_on_release = argc > 1 && std::strcmp(argv[1], "--swap-on-release") == 0;
  skip_what_the_kit_skips();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "2");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Surface* picture = decoded("MENU");
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        500, 350, SDL_WINDOW_SHOWN);
  if (!picture || !window) return 1;
  SDL_Surface* soldier = swap_on_release ? decoded("BING") : nullptr;
  SDL_Surface* free_cell = swap_on_release ? decoded("EMPTY") : nullptr;
  if (swap_on_release && (!soldier || !free_cell)) return 1;
  auto show = [&] {
    SDL_BlitSurface(picture, nullptr, SDL_GetWindowSurface(window), nullptr);
    SDL_UpdateWindowSurface(window);
  };
  bool soldier_below = false;
  auto swap_cells = [&] {
    soldier_below = !soldier_below;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_Rect upper{100, 200, 50, 50};
    SDL_Rect lower{100, 250, 50, 50};
    SDL_BlitSurface(soldier_below ? free_cell : soldier, nullptr, surface, &upper);
    SDL_BlitSurface(soldier_below ? soldier : free_cell, nullptr, surface, &lower);
    const SDL_Rect both{100, 200, 50, 100};
    SDL_UpdateWindowSurfaceRects(window, &both, 1);
  };
  show();
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) show();
    if (swap_on_release && event.type == SDL_MOUSEBUTTONUP &&
        event.button.button == SDL_BUTTON_LEFT)
      swap_cells();
  }
  SDL_FreeSurface(free_cell);
  SDL_FreeSurface(soldier);
  SDL_FreeSurface(picture);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
