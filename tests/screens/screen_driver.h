// Drives the screens without a window, as a player would: mouse events go
// into the kit's real queue, and what the screens draw onto the window lands
// in the kit's copy of the window's content, given the game window's size.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/kit/graphics.h"

MouseEvent mouse_event(std::uint32_t message, int x, int y);
MouseEvent left_press(int x, int y);
MouseEvent left_release(int x, int y);

// Appends the events in order; throws std::length_error when the queue
// cannot take them all.
void queue_mouse_events(const std::vector<MouseEvent>& events);

// Removes every event still queued and returns them, oldest first.
std::vector<MouseEvent> take_queued_mouse_events();

// Makes the window's content 500×350 pixels of one colour.
void fill_window_content(std::uint32_t colour);
// Makes the window's content these 500×350 pixels.
void set_window_content(const std::vector<std::uint32_t>& pixels);
std::vector<std::uint32_t> window_content_pixels();

// The pixels of the resource picture of that name decoded afresh, as the
// game decodes it.
std::vector<std::uint32_t> decoded_pixels(const char* name);

// A colour no picture of the game has: what the window shows before a screen draws.
constexpr std::uint32_t UNDRAWN = 0x00123456;

// A screen's test: the pictures decoded once; before each test the game's
// state as at start, no event queued and the window's content UNDRAWN; after
// it, no event left for the next.
class DrivenScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;
};
