// A window's picture: put with Xlib straight from the Picture's own pixels
// where the window's visual lays pixels out as the Picture does (24-bit,
// 32 bits a pixel, 0x00RRGGBB), so that no copy of the window's
// content is held besides the kit's; else through SDL's window surface where
// SDL makes one; else as an XImage converted into the window's visual. Xlib
// puts on SDL's own connection, which keeps the window, its title and its
// other properties as they are (SDL's other way, a renderer, would make the
// window anew under its own title).
#include "platform/kit/x11/window_paint.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

struct XTarget {
  Display* display;
  Window window;
  XWindowAttributes attributes;
};

std::optional<XTarget> x_target(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  XTarget target{info.info.x11.display, info.info.x11.window, {}};
  if (!XGetWindowAttributes(target.display, target.window, &target.attributes)) {
    return std::nullopt;
  }
  return target;
}

// The window's attributes are asked of the server once (a round trip) and
// kept: its visual and depth never change. Window thread only; a window gone
// leaves its entry, which only a window of ours with the same id and visual
// could meet again, so the few kept are simply forgotten now and then.
std::optional<XTarget> kept_x_target(SDL_Window* window) {
  static auto* const kept = new std::map<SDL_Window*, XTarget>;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  const auto found = kept->find(window);
  if (found != kept->end() && found->second.window == info.info.x11.window &&
      found->second.display == info.info.x11.display) {
    return found->second;
  }
  const std::optional<XTarget> target = x_target(window);
  if (!target) return std::nullopt;
  if (kept->size() >= 16) kept->clear();
  (*kept)[window] = *target;
  return target;
}

// Whether an image in the target's visual holds a Picture's pixels as they
// are: 32 bits a pixel in the host's byte order, red, green and blue in the
// Picture's bits, shown as they are (TrueColor, or DirectColor with the
// ramp SDL gives it, as SDL's surface would show them).
bool holds_pictures_layout(const XTarget& target, const XImage& image) {
  const Visual* visual = target.attributes.visual;
  return target.attributes.depth == 24 &&
         (visual->c_class == TrueColor || visual->c_class == DirectColor) &&
         visual->red_mask == 0xFF0000 && visual->green_mask == 0x00FF00 &&
         visual->blue_mask == 0x0000FF && image.bits_per_pixel == 32 &&
         image.byte_order == (SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst);
}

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

// The part of the picture to show: the area asked for, within the picture.
ContentArea shown_area(const Picture& picture, PaintArea area) {
  const ContentArea whole{0, 0, picture.width, picture.height};
  if (!area) return whole;
  const ContentArea asked = area();
  return {std::max(asked.left, 0), std::max(asked.top, 0), std::min(asked.right, whole.right),
          std::min(asked.bottom, whole.bottom)};
}

bool paint_surface(SDL_Window* window, SDL_Surface* surface, const Picture& picture,
                   std::recursive_mutex* picture_lock, PaintArea area) {
  SDL_Rect rect;
  {
    LockWhileReading reading(picture_lock);
    const ContentArea shown = shown_area(picture, area);
    if (shown.empty()) return true;
    rect = {shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top};
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(picture.pixels.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_RGB888);
    if (!source) return false;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect at = rect;
    SDL_BlitSurface(source, &rect, surface, &at);
    SDL_FreeSurface(source);
  }
  return SDL_UpdateWindowSurfaceRects(window, &rect, 1) == 0;
}

// An 8-bit channel scaled into the bits of the visual's mask for it.
unsigned long channel_bits(std::uint32_t value, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = __builtin_ctzl(mask);
  const unsigned long maximum = mask >> shift;
  return ((value * maximum + 127) / 255) << shift;
}

// The part shown of the picture as an image in the target's visual; the
// caller destroys it. Null when it cannot be made.
XImage* image_of(const XTarget& target, const Picture& picture, const ContentArea& shown) {
  const Visual* visual = target.attributes.visual;
  const int width = shown.right - shown.left;
  const int height = shown.bottom - shown.top;
  XImage* image = XCreateImage(target.display, target.attributes.visual,
                               static_cast<unsigned>(target.attributes.depth), ZPixmap, 0, nullptr,
                               static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (!image) return nullptr;
  image->data =
      static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * height));
  if (!image->data) {
    XDestroyImage(image);
    return nullptr;
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t rgb = picture.pixel(shown.left + x, shown.top + y);
      XPutPixel(image, x, y,
                channel_bits(rgb >> 16 & 0xFF, visual->red_mask) |
                    channel_bits(rgb >> 8 & 0xFF, visual->green_mask) |
                    channel_bits(rgb & 0xFF, visual->blue_mask));
    }
  }
  return image;
}

bool paint_xlib(SDL_Window* window, const Picture& picture, std::recursive_mutex* picture_lock,
                PaintArea area) {
  const std::optional<XTarget> target = x_target(window);
  if (!target) return false;
  XImage* image = nullptr;
  ContentArea shown;
  {
    LockWhileReading reading(picture_lock);
    shown = shown_area(picture, area);
    if (shown.empty()) return true;
    image = image_of(*target, picture, shown);
    if (!image) return false;
  }
  GC gc = XCreateGC(target->display, target->window, 0, nullptr);
  XPutImage(target->display, target->window, gc, image, 0, 0, shown.left, shown.top,
            static_cast<unsigned>(image->width), static_cast<unsigned>(image->height));
  XFreeGC(target->display, gc);
  XDestroyImage(image);
  XFlush(target->display);
  return true;
}

// Whether a channel of the visual holds at least the picture's 8 bits, so
// that the picture is shown with no rounding of SDL's or ours.
bool keeps_eight_bits(unsigned long mask) {
  return mask != 0 && (mask >> __builtin_ctzl(mask)) >= 0xFF;
}

// An image of the picture in the target's visual that holds the picture's
// own pixels, to be let go by let_go_of_pixels; nullptr where the visual lays
// pixels out otherwise.
XImage* image_holding(const XTarget& target, const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0) return nullptr;
  XImage* image = XCreateImage(
      target.display, target.attributes.visual, static_cast<unsigned>(target.attributes.depth),
      ZPixmap, 0, reinterpret_cast<char*>(const_cast<std::uint32_t*>(picture.pixels.data())),
      static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height), 32,
      picture.width * 4);
  if (image && !holds_pictures_layout(target, *image)) {
    image->data = nullptr;
    XDestroyImage(image);
    return nullptr;
  }
  return image;
}

// The pixels are the picture's: the image lets them go, not free them.
void let_go_of_pixels(XImage* image) {
  image->data = nullptr;
  XDestroyImage(image);
}

void put_part(const XTarget& target, XImage* image, const ContentArea& shown) {
  if (shown.empty()) return;
  GC gc = XCreateGC(target.display, target.window, 0, nullptr);
  XPutImage(target.display, target.window, gc, image, shown.left, shown.top, shown.left, shown.top,
            static_cast<unsigned>(shown.right - shown.left),
            static_cast<unsigned>(shown.bottom - shown.top));
  XFreeGC(target.display, gc);
  XFlush(target.display);
}

// The part of the picture put straight from its pixels, read under the lock
// while Xlib sends them. Nothing where the window's visual lays pixels out
// otherwise.
std::optional<bool> paint_direct(SDL_Window* window, const Picture& picture,
                                 std::recursive_mutex* picture_lock, PaintArea area) {
  const std::optional<XTarget> target = kept_x_target(window);
  if (!target) return std::nullopt;
  LockWhileReading reading(picture_lock);
  XImage* image = image_holding(*target, picture);
  if (!image) return std::nullopt;
  put_part(*target, image, shown_area(picture, area));
  let_go_of_pixels(image);
  return true;
}

}  // namespace

struct DirectWindow {
  XTarget target;
};

const DirectWindow* direct_window(SDL_Window* window, const Picture& picture) {
  const std::optional<XTarget> target = kept_x_target(window);
  if (!target) return nullptr;
  XImage* image = image_holding(*target, picture);
  if (!image) return nullptr;
  let_go_of_pixels(image);
  return new DirectWindow{*target};
}

void put_on_direct_window(const DirectWindow& window, const Picture& picture, ContentArea area) {
  XImage* image = image_holding(window.target, picture);
  if (!image) return;
  const ContentArea whole{0, 0, picture.width, picture.height};
  put_part(window.target, image,
           {std::max(area.left, whole.left), std::max(area.top, whole.top),
            std::min(area.right, whole.right), std::min(area.bottom, whole.bottom)});
  let_go_of_pixels(image);
}

bool paint_window(SDL_Window* window, const Picture& picture, std::recursive_mutex* picture_lock,
                  PaintArea area) {
  if (const std::optional<bool> painted = paint_direct(window, picture, picture_lock, area)) {
    return *painted;
  }
  if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
    return paint_surface(window, surface, picture, picture_lock, area);
  }
  return paint_xlib(window, picture, picture_lock, area);
}

bool paint_window_background(SDL_Window* window, const Picture& picture) {
  const std::optional<XTarget> target = x_target(window);
  if (!target || picture.width <= 0 || picture.height <= 0) return false;
  const Visual* visual = target->attributes.visual;
  if (!keeps_eight_bits(visual->red_mask) || !keeps_eight_bits(visual->green_mask) ||
      !keeps_eight_bits(visual->blue_mask)) {
    return false;
  }
  // Straight from the picture's pixels where the visual takes them as they
  // are, else converted into a copy.
  XImage* holding = image_holding(*target, picture);
  XImage* image =
      holding ? holding : image_of(*target, picture, {0, 0, picture.width, picture.height});
  if (!image) return false;
  const Pixmap pixmap = XCreatePixmap(
      target->display, target->window, static_cast<unsigned>(picture.width),
      static_cast<unsigned>(picture.height), static_cast<unsigned>(target->attributes.depth));
  GC gc = XCreateGC(target->display, pixmap, 0, nullptr);
  XPutImage(target->display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(picture.width),
            static_cast<unsigned>(picture.height));
  XFreeGC(target->display, gc);
  if (holding) {
    let_go_of_pixels(holding);
  } else {
    XDestroyImage(image);
  }
  XSetWindowBackgroundPixmap(target->display, target->window, pixmap);
  // The window holds on to its background; our name for it is not needed.
  XFreePixmap(target->display, pixmap);
  XClearWindow(target->display, target->window);
  XFlush(target->display);
  return true;
}

std::optional<XWindowAttributes> kept_window_attributes(SDL_Window* window) {
  const std::optional<XTarget> target = kept_x_target(window);
  if (!target) return std::nullopt;
  return target->attributes;
}

bool shows_true_colour(SDL_Window* window, std::string* visual) {
  // Kept: the first repaint, as the window appears, then asks nothing more.
  const std::optional<XTarget> target = kept_x_target(window);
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
