#pragma once

#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/codecs.h"
#include "orvalis/platform/ui/layout/alignment.h"
#include "orvalis/platform/ui/layout/rectangle.h"

namespace Orvalis::ui {

/// How the layout of a node's parent treats the node.
class LayoutItem final : public Component {
 public:
  /// Keeps its own anchors and takes no room.
  bool Floats() const { return floats_; }
  /// Floats, and in a row or column lies over all that the others cover, with the padding around: a card behind
  /// siblings that cannot be its children.
  bool IsBackdrop() const { return backdrop_; }
  /// Above 0, the node's length along a row or column is this share of the room that the fixed nodes leave.
  float Grow() const { return grow_; }

 private:
  bool floats_ = false;
  bool backdrop_ = false;
  float grow_ = 0;

 public:
  static constexpr auto kFields =
      std::tuple{json::Field("floats", &LayoutItem::floats_), json::Field("backdrop", &LayoutItem::backdrop_),
                 json::Field("grow", &LayoutItem::grow_)};
};

/// Places the active children of its node, and takes over their anchors to do so.
class ORVALIS_API ChildLayout : public Component, public LayoutStep, public Measurable {
 public:
  Padding GetPadding() const { return padding_; }
  void SetPadding(Padding padding) { Change(padding_, padding); }

  /// Where the children go when they leave room.
  Alignment ChildAlignment() const { return alignment_; }
  void SetChildAlignment(Alignment alignment) { Change(alignment_, alignment); }

 protected:
  std::vector<Rectangle*> Items() const;
  std::vector<Rectangle*> Backdrops() const;
  /// Unless the item fits that length to its content.
  static void Resize(Rectangle& item, int axis, float length);
  /// The size inside the padding.
  Vector2 Room() const { return BoundsOf(Object()).Size() - padding_.Total(); }
  /// The offset from the top left corner at which content of this size begins.
  Vector2 StartOf(Vector2 size) const { return padding_.Leading() + (Room() - size) * SpareShare(alignment_); }

 private:
  Padding padding_;
  Alignment alignment_ = Alignment::TopLeft;

 public:
  static constexpr auto kFields =
      std::tuple{json::Field("padding", &ChildLayout::padding_), json::Field("alignment", &ChildLayout::alignment_)};
};

}  // namespace Orvalis::ui
