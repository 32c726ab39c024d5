// A window's picture: SDL's window surface where SDL makes one, else an
// XImage in the window's visual put with Xlib on SDL's own connection, which
// keeps the window, its title and its other properties as they are (SDL's
// other way, a renderer, would make the window anew under its own title).
#include "platform/kit/sdl/window_paint.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Display and window are borrowed from SDL, so nothing here closes them; the attributes are as
// they stood when x_target asked.
struct XTarget {
  Display* display;
  Window window;
  XWindowAttributes attributes;
};

std::optional<XTarget> x_target(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version to learn which layout of the struct the caller was built with, so it
  // must be set before the call.
  SDL_VERSION(&info.version);
  // On another window system, such as Wayland, there is no X window to hand out: paint_xlib then
  // returns false and shows_true_colour reports "unknown".
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  XTarget target{info.info.x11.display, info.info.x11.window, {}};
  if (!XGetWindowAttributes(target.display, target.window, &target.attributes)) {
    return std::nullopt;
  }
  return target;
}

// Holds the mutex for a scope, or does nothing when given null, which std::lock_guard could not
// do.
class LockWhileReading {
 public:
  explicit LockWhileReading(std::recursive_mutex* lock) : lock_(lock) {
    if (lock_) lock_->lock();
  }
  ~LockWhileReading() {
    if (lock_) lock_->unlock();
  }
  LockWhileReading(const LockWhileReading&) = delete;
  LockWhileReading& operator=(const LockWhileReading&) = delete;

 private:
  std::recursive_mutex* lock_;
};

// The source surface wraps the picture's own pixels without copying them, so the lock covers the
// blit and the source is freed before it is let go. Showing the result needs only the window's
// surface and runs unlocked.
bool paint_surface(SDL_Window* window, SDL_Surface* surface, const Picture& picture,
                   std::recursive_mutex* picture_lock) {
  {
    LockWhileReading reading(picture_lock);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(picture.pixels.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_RGB888);
    if (!source) return false;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, nullptr, surface, nullptr);
    SDL_FreeSurface(source);
  }
  return SDL_UpdateWindowSurface(window) == 0;
}

// An 8-bit channel scaled into the bits of the visual's mask for it.
unsigned long channel_bits(std::uint32_t value, unsigned long mask) {
  // The count of trailing zeros is undefined for 0.
  if (mask == 0) return 0;
  const int shift = __builtin_ctzl(mask);
  const unsigned long maximum = mask >> shift;
  // Adding 127 rounds to the nearest step. With a 10-bit mask 0x3FF00000 the shift is 20 and the
  // maximum 1023: 255 gives 1023, and 128 gives 131071 / 255 = 514.
  return ((value * maximum + 127) / 255) << shift;
}

bool paint_xlib(SDL_Window* window, const Picture& picture, std::recursive_mutex* picture_lock) {
  const std::optional<XTarget> target = x_target(window);
  if (!target) return false;
  const Visual* visual = target->attributes.visual;
  XImage* image = nullptr;
  {
    LockWhileReading reading(picture_lock);
    // An empty picture counts as shown, since there is nothing to put; its size is read under the
    // lock like its pixels.
    if (picture.width <= 0 || picture.height <= 0) return true;
    // Made without data first, because Xlib works out bytes_per_line from the depth and padding,
    // and the buffer's size depends on it.
    image = XCreateImage(target->display, target->attributes.visual,
                         static_cast<unsigned>(target->attributes.depth), ZPixmap, 0, nullptr,
                         static_cast<unsigned>(picture.width),
                         static_cast<unsigned>(picture.height), 32, 0);
    if (!image) return false;
    // From malloc, since XDestroyImage releases the data with free.
    image->data = static_cast<char*>(
        std::malloc(static_cast<std::size_t>(image->bytes_per_line) * picture.height));
    if (!image->data) {
      XDestroyImage(image);
      return false;
    }
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const std::uint32_t rgb = picture.pixel(x, y);
        // XPutPixel deals with the image's byte order and bits per pixel.
        XPutPixel(image, x, y,
                  channel_bits(rgb >> 16 & 0xFF, visual->red_mask) |
                      channel_bits(rgb >> 8 & 0xFF, visual->green_mask) |
                      channel_bits(rgb & 0xFF, visual->blue_mask));
      }
    }
  }
  // The image is now a full copy, so the requests go out with the lock released, and the size
  // comes from the image, not from a picture that may have changed.
  GC gc = XCreateGC(target->display, target->window, 0, nullptr);
  XPutImage(target->display, target->window, gc, image, 0, 0, 0, 0,
            static_cast<unsigned>(image->width), static_cast<unsigned>(image->height));
  XFreeGC(target->display, gc);
  XDestroyImage(image);
  // Xlib buffers requests; without the flush the picture could stay unsent until some later call.
  XFlush(target->display);
  return true;
}

}  // namespace

bool paint_window(SDL_Window* window, const Picture& picture, std::recursive_mutex* picture_lock) {
  // Asked for at each painting, since resizing the window makes SDL's earlier surface invalid.
  if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
    return paint_surface(window, surface, picture, picture_lock);
  }
  return paint_xlib(window, picture, picture_lock);
}

// Writes *visual only when it returns false.
bool shows_true_colour(SDL_Window* window, std::string* visual) {
  const std::optional<XTarget> target = x_target(window);
  if (!target) {
    *visual = "unknown";
    return false;
  }
  const char* name = "unknown";
  switch (target->attributes.visual->c_class) {
    case TrueColor:
    case DirectColor:
      return true;
    case StaticGray:
      name = "StaticGray";
      break;
    case GrayScale:
      name = "GrayScale";
      break;
    case StaticColor:
      name = "StaticColor";
      break;
    case PseudoColor:
      name = "PseudoColor";
      break;
    default:
      break;
  }
  *visual = std::to_string(target->attributes.depth) + "-bit " + name;
  return false;
}
