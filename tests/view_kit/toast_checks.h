#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/ui/input/handlers.h"
#include "orvalis/platform/ui/layout/layout.h"
#include "orvalis/platform/ui/layout/rectangle.h"
#include "orvalis/view_kit/windows/toast.h"

namespace Orvalis::test {

/// The bubbles of the toasts of both kits that show, on the screen.
inline std::vector<ui::Rect> ToastBubbles() {
  ui::UpdateLayout();
  std::vector<ui::Rect> bubbles;
  const auto add = [&](const auto& toasts) {
    for (const auto& toast : toasts) {
      if (!ui::IsDrawn(toast->Object())) continue;
      bubbles.push_back(toast->Object().template Require<ui::Rectangle>("Bubble")->ScreenBounds());
    }
  };
  add(Engine::Current().FindComponents<view_kit::UITempMsg<view_kit::AccountKit>>());
  add(Engine::Current().FindComponents<view_kit::UITempMsg<view_kit::RealNameKit>>());
  return bubbles;
}

/// Expects the bubbles to lie wholly on the screen, none over another, and none over `title`.
inline void ExpectApartOnTheScreen(const std::vector<ui::Rect>& bubbles, std::optional<ui::Rect> title = {}) {
  const auto [width, height] = std::pair(static_cast<float>(screen::Width()), static_cast<float>(screen::Height()));
  for (std::size_t i = 0; i < bubbles.size(); ++i) {
    const ui::Rect& bubble = bubbles[i];
    SCOPED_TRACE(testing::Message() << "toast " << i << " at (" << bubble.X << ", " << bubble.Y << ") " << bubble.Width
                                    << " x " << bubble.Height);
    EXPECT_TRUE(bubble.X >= 0 && bubble.Y >= 0 && bubble.X + bubble.Width <= width &&
                bubble.Y + bubble.Height <= height);
    if (title) {
      EXPECT_FALSE(bubble.Overlaps(*title)) << "over the title at " << title->Y << " to " << title->Y + title->Height;
    }
    for (std::size_t other = 0; other < i; ++other) {
      EXPECT_FALSE(bubble.Overlaps(bubbles[other])) << "over toast " << other;
    }
  }
}

}  // namespace Orvalis::test
