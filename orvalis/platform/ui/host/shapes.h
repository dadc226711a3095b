#pragma once

#include <glm/ext/vector_float2.hpp>

#include "orvalis/base/api.h"

// Plane geometry. In everything that a host sees, y runs down from the top left corner.
namespace Orvalis::ui {

using Point = glm::vec2;

/// An upright rectangle; (X, Y) is its corner with the smallest coordinates.
struct ORVALIS_API Rect {
  float X = 0, Y = 0, Width = 0, Height = 0;

  Point Min() const { return {X, Y}; }
  Point Max() const { return {X + Width, Y + Height}; }
  Point Size() const { return {Width, Height}; }
  Point Center() const { return {X + Width / 2, Y + Height / 2}; }
  bool Contains(Point p) const { return p.x >= X && p.x < X + Width && p.y >= Y && p.y < Y + Height; }
  /// Whether the two share more than an edge.
  bool Overlaps(const Rect& other) const {
    return X < other.X + other.Width && other.X < X + Width && Y < other.Y + other.Height && other.Y < Y + Height;
  }

  bool operator==(const Rect&) const = default;
};

/// Moves, turns and scales a plane.
struct ORVALIS_API Affine {
  Point XAxis{1, 0};
  Point YAxis{0, 1};
  Point Origin{0, 0};

  Point operator()(Point p) const { return Origin + XAxis * p.x + YAxis * p.y; }

  /// 0 when the plane collapses to a line. Nothing in a `DrawList` does.
  float Determinant() const { return XAxis.x * YAxis.y - XAxis.y * YAxis.x; }

  bool operator==(const Affine&) const = default;
};

}  // namespace Orvalis::ui
