#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "orvalis/platform/ui/internal/paint_order.h"

namespace Orvalis::ui::internal {

/// In pixels.
Vector2 ScreenSize();

/// Between a host's points, whose y runs down, and the scene's. It is its own inverse.
inline Vector2 FlipY(Vector2 point) { return {point.x, ScreenSize().y - point.y}; }

/// Knows the canvases, and keeps their layout, paint order and draw list until something changes.
class Stage {
 public:
  static Stage& Current();
  Stage();

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  void Invalidate() { ++revision_; }

  void SetShaper(std::shared_ptr<TextShaper> shaper) { shaper_ = std::move(shaper); }
  std::shared_ptr<const ShapedText> Shape(const TextBlock& block) const;

  /// Each brings the layout up to date first.
  const PaintOrder& Order();
  const std::shared_ptr<const DrawList>& Picture();

 private:
  /// Everything that the UI's look depends on.
  struct Version {
    std::uint64_t Scene = 0;
    std::uint64_t Ui = 0;
    Vector2 Screen{0};

    bool operator==(const Version&) const = default;
  };

  Version Now() const;
  void Refresh();
  std::vector<Handle<Canvas>> Outermost() const;

  std::shared_ptr<TextShaper> shaper_;
  std::vector<Handle<Canvas>> canvases_;  // Oldest first.
  std::uint64_t revision_ = 1;
  Version seen_;
  bool busy_ = false;  // A component that asks for layout from inside layout or drawing gets what is there.
  PaintOrder order_;
  std::shared_ptr<const DrawList> picture_ = std::make_shared<DrawList>();
  bool pictureIsStale_ = true;
  std::uint64_t overlaySeen_ = 0;  // The immediate-mode GUI's, drawn over the canvases.
};

}  // namespace Orvalis::ui::internal
