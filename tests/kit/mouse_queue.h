// What the mouse queue's tests share: a press to queue, and a fixture that
// finds the process's one queue empty and leaves it so.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/kit/mouse.h"

inline MouseEvent press_at(int x) {
  return MouseEvent{
      WM_LBUTTONDOWN, false, false, true, false, false, static_cast<std::int16_t>(x), 7, 0};
}

class MouseQueue : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(mouse_event_waiting()); }
  void TearDown() override {
    while (mouse_event_waiting()) next_mouse_event();
  }
};
