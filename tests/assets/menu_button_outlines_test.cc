// Every button of the menu pictures, decoded as the game decodes them, shows its
// one-pixel white outline on exactly the edges of its hit rectangle: the outline
// pixels are near-white and the pixels just outside and just inside are clearly
// darker, so the box the player sees is the box where a press counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kit/graphics.h"

namespace {

// JPEG shifts the outline's pixels a little; white comes back at least this bright.
constexpr int NEAR_WHITE = 200;
// How much darker than the outline its neighbours across the edge must stay.
constexpr double CLEARLY_DARKER = 40.0;

struct ButtonOutline {
  const char* picture;
  const char* button;
  int x0, y0, x1, y1;  // both ends included
};

const ButtonOutline BUTTON_OUTLINES[] = {
    {"MENU", "StartGame", 150, 125, 350, 175},  {"MENU", "AboutGame", 150, 225, 350, 275},
    {"MAPMENU", "Level1", 30, 60, 100, 90},     {"MAPMENU", "Level2", 155, 60, 225, 90},
    {"MAPMENU", "Level3", 280, 60, 350, 90},    {"MAPMENU", "Level4", 405, 60, 475, 90},
    {"MAPMENU", "Level5", 30, 130, 100, 160},   {"MAPMENU", "Level6", 155, 130, 225, 160},
    {"MAPMENU", "Level7", 280, 130, 350, 160},  {"MAPMENU", "Level8", 405, 130, 475, 160},
    {"MAPMENU", "Level9", 30, 200, 100, 230},   {"MAPMENU", "Level10", 155, 200, 225, 230},
    {"MAPMENU", "Level11", 280, 200, 350, 230}, {"MAPMENU", "Level12", 405, 200, 475, 230},
    {"MAPMENU", "Return", 450, 300, 490, 340},  {"ABTGAME", "Return", 450, 300, 490, 340},
};

int red(std::uint32_t pixel) { return pixel >> 16 & 0xFF; }
int green(std::uint32_t pixel) { return pixel >> 8 & 0xFF; }
int blue(std::uint32_t pixel) { return pixel & 0xFF; }

double luminance(std::uint32_t pixel) {
  return 0.299 * red(pixel) + 0.587 * green(pixel) + 0.114 * blue(pixel);
}

bool near_white(std::uint32_t pixel) {
  return red(pixel) >= NEAR_WHITE && green(pixel) >= NEAR_WHITE && blue(pixel) >= NEAR_WHITE;
}

struct Point {
  int x, y;
};

// One outline pixel with its neighbours across the edge; a corner has no
// inside neighbour of its own, since both its inner neighbours are outline too.
struct EdgePixel {
  Point on, outside;
  bool has_inside;
  Point inside;
};

std::vector<EdgePixel> edge_pixels(const ButtonOutline& b) {
  std::vector<EdgePixel> edge;
  for (int x = b.x0; x <= b.x1; ++x) {
    const bool corner = x == b.x0 || x == b.x1;
    edge.push_back({{x, b.y0}, {x, b.y0 - 1}, !corner, {x, b.y0 + 1}});
    edge.push_back({{x, b.y1}, {x, b.y1 + 1}, !corner, {x, b.y1 - 1}});
  }
  for (int y = b.y0; y <= b.y1; ++y) {
    const bool corner = y == b.y0 || y == b.y1;
    edge.push_back({{b.x0, y}, {b.x0 - 1, y}, !corner, {b.x0 + 1, y}});
    edge.push_back({{b.x1, y}, {b.x1 + 1, y}, !corner, {b.x1 - 1, y}});
  }
  return edge;
}

std::string at(Point p) {
  std::ostringstream text;
  text << "(" << p.x << "," << p.y << ")";
  return text.str();
}

std::vector<std::string> outline_faults(const Picture& picture, const ButtonOutline& button) {
  std::vector<std::string> faults;
  for (const EdgePixel& edge : edge_pixels(button)) {
    const std::uint32_t on = picture.pixel(edge.on.x, edge.on.y);
    if (!near_white(on)) {
      std::ostringstream fault;
      fault << at(edge.on) << " is not near-white: 0x" << std::hex << on;
      faults.push_back(fault.str());
    }
    const double outside = luminance(picture.pixel(edge.outside.x, edge.outside.y));
    if (luminance(on) - outside < CLEARLY_DARKER) {
      faults.push_back(at(edge.outside) + " outside the outline is not clearly darker");
    }
    if (edge.has_inside &&
        luminance(on) - luminance(picture.pixel(edge.inside.x, edge.inside.y)) < CLEARLY_DARKER) {
      faults.push_back(at(edge.inside) + " inside the outline is not clearly darker");
    }
  }
  return faults;
}

void PrintTo(const ButtonOutline& b, std::ostream* out) {
  *out << b.picture << " " << b.button << " x " << b.x0 << "-" << b.x1 << ", y " << b.y0 << "-"
       << b.y1;
}

class MenuButtons : public testing::TestWithParam<ButtonOutline> {};

TEST_P(MenuButtons, ShowTheirWhiteOutlineOnExactlyTheEdgesOfTheirHitRectangle) {
  const ButtonOutline& button = GetParam();
  Picture picture;
  load_resource_picture(&picture, "IMAGE", button.picture, 0, 0, false);
  ASSERT_EQ(picture.width, 500);
  ASSERT_EQ(picture.height, 350);

  const std::vector<std::string> faults = outline_faults(picture, button);
  std::string first_faults;
  for (std::size_t i = 0; i < faults.size() && i < 8; ++i) first_faults += "\n  " + faults[i];
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, among them:" << first_faults;
}

INSTANTIATE_TEST_SUITE_P(EveryButton, MenuButtons, testing::ValuesIn(BUTTON_OUTLINES),
                         [](const testing::TestParamInfo<ButtonOutline>& info) {
                           return std::string(info.param.picture) + "_" + info.param.button;
                         });

}  // namespace
