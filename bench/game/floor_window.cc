// The floor the game's start-up and memory are measured against: the least
// an SDL2 program does to show the game's first screen. It opens a 500×350
// window with the hints the game's kit sets, decodes the main menu's JPEG
// from the same embedded resources, shows it and waits until it is closed.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/kit/internal/resources.h"

int main() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "2");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  const Resource* menu = find_resource("IMAGE", "MENU");
  if (!menu) return 1;
  SDL_Surface* picture =
      IMG_Load_RW(SDL_RWFromConstMem(menu->data, static_cast<int>(menu->size)), 1);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        500, 350, SDL_WINDOW_SHOWN);
  if (!picture || !window) return 1;
  auto show = [&] {
    SDL_BlitSurface(picture, nullptr, SDL_GetWindowSurface(window), nullptr);
    SDL_UpdateWindowSurface(window);
  };
  show();
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) show();
  }
  SDL_FreeSurface(picture);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
