#pragma once

#include <optional>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/host/color.h"
#include "orvalis/platform/ui/host/shapes.h"

namespace Orvalis::ui {

/// One step of an outline, in absolute coordinates.
struct ORVALIS_API PathStep {
  enum class Verb { Move, Line, Curve, Close };

  Verb Kind = Verb::Move;
  Point To{0, 0};
  /// The two control points of a `Curve`, which is cubic.
  Point Control1{0, 0};
  Point Control2{0, 0};
};

/// An outline that is filled by the even-odd rule, then stroked with round caps and joins.
struct ORVALIS_API SpriteShape {
  std::vector<PathStep> Path;
  std::optional<Color> Fill;
  std::optional<Color> Stroke;
  float StrokeWidth = 1;
};

/// A vector picture in the box from (0, 0) to `Size`. Later shapes lie on top.
struct ORVALIS_API Sprite {
  Point Size{0, 0};
  std::vector<SpriteShape> Shapes;
};

}  // namespace Orvalis::ui
