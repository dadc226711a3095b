#pragma once

#include "orvalis/base/api.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/platform/scene/geometry.h"

namespace Orvalis::ui {

ORVALIS_ENUM(Alignment, int, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

/// Which share of the spare room lies left of the content, and which above it.
inline Vector2 SpareShare(Alignment alignment) {
  const int index = static_cast<int>(alignment);
  return Vector2(index % 3, index / 3) / 2.f;
}

/// Room kept free inside the edges of a rectangle.
struct ORVALIS_API Padding {
  float Left = 0, Right = 0, Top = 0, Bottom = 0;

  Vector2 Leading() const { return {Left, Top}; }
  Vector2 Total() const { return {Left + Right, Top + Bottom}; }

  bool operator==(const Padding&) const = default;
};

}  // namespace Orvalis::ui
