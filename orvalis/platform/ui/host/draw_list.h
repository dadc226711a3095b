#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/host/sprite.h"
#include "orvalis/platform/ui/host/text_shaper.h"

// What a host paints. Each command's `ToScreen` maps its own coordinates to pixels.
namespace Orvalis::ui {

/// A rounded rectangle. The border lies inside `Bounds`, over the fill. The radius is at most half the shorter side.
struct ORVALIS_API DrawBox {
  Affine ToScreen;
  Rect Bounds;
  float CornerRadius = 0;
  Color Fill;
  Color Border = kClear;
  float BorderWidth = 0;

  bool operator==(const DrawBox&) const = default;
};

/// A sprite in its own coordinates, each of its colours multiplied by `Tint`.
struct ORVALIS_API DrawSprite {
  Affine ToScreen;
  std::shared_ptr<const ui::Sprite> Sprite;
  Color Tint = kWhite;

  bool operator==(const DrawSprite&) const = default;
};

/// A text from the host's own shaper, in its own coordinates.
struct ORVALIS_API DrawText {
  Affine ToScreen;
  std::shared_ptr<const ShapedText> Text;
  float Alpha = 1;

  bool operator==(const DrawText&) const = default;
};

/// Confines everything up to the matching `PopClip` to a rectangle. Clips nest.
struct ORVALIS_API PushClip {
  Affine ToScreen;
  Rect Bounds;

  bool operator==(const PushClip&) const = default;
};

struct ORVALIS_API PopClip {
  bool operator==(const PopClip&) const = default;
};

using DrawCommand = std::variant<DrawBox, DrawSprite, DrawText, PushClip, PopClip>;

/// The whole UI, from back to front, over whatever the host shows behind it.
struct ORVALIS_API DrawList {
  /// In pixels.
  Point ScreenSize{0, 0};
  std::vector<DrawCommand> Commands;

  bool operator==(const DrawList&) const = default;
};

/// The UI as it is now; never null. For as long as it looks the same this gives the same pointer, at no cost, so a host
/// keeps the last one and repaints when it differs. Main thread, between frames.
ORVALIS_API std::shared_ptr<const DrawList> CurrentDrawList();

}  // namespace Orvalis::ui
