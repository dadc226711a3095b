#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/ui/host/shapes.h"
#include "sandbox/player/toasts.h"

namespace Orvalis::test {

/// The bubbles of the toasts of both kits that show, on the screen.
inline std::vector<ui::Rect> ToastBubbles() {
  std::vector<ui::Rect> bubbles;
  for (const sandbox::ShownToast& toast : sandbox::ShownToasts()) bubbles.push_back(toast.Bubble);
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
