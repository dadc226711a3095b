#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/codecs.h"
#include "orvalis/platform/ui/graphics/pen.h"
#include "orvalis/platform/ui/input/handlers.h"
#include "orvalis/platform/ui/layout/rectangle.h"

namespace Orvalis::ui {

/// Lets the player drag or wheel its "content" node within that node's parent, the viewport, which should have a
/// `Clip`. A thin bar along its right edge shows that there is more.
class ORVALIS_API ScrollView : public Component,
                               public DragHandler,
                               public WheelHandler,
                               public LayoutStep,
                               public Measurable,
                               public Drawable {
 public:
  bool ScrollsVertically() const { return vertical_; }
  void SetScrollsVertically(bool vertical) { Change(vertical_, vertical); }
  bool ScrollsHorizontally() const { return horizontal_; }
  void SetScrollsHorizontally(bool horizontal) { Change(horizontal_, horizontal); }

  /// 1 at the top, also when everything fits, and 0 at the bottom.
  float VerticalPosition() const;
  void SetVerticalPosition(float position);

  /// Scrolls as little as will bring a part of the content into the viewport.
  void Reveal(const Rectangle& part);

  Handle<Rectangle> Content() const { return content_; }

  float ContentWidth() const override { return WholeSize().x; }
  float ContentHeight() const override { return WholeSize().y; }

  void OnDrag(const PointerEvent& event) override;
  void OnWheel(Vector2 notches) override;
  void AfterChildren() override;
  void Draw(Pen& pen) const override;

 private:
  Handle<Rectangle> Viewport() const;
  /// By how much the content is larger than the viewport.
  Vector2 Range() const;
  /// The size at which there would be nothing to scroll.
  Vector2 WholeSize() const;
  void ScrollBy(Vector2 way);

  Handle<Rectangle> content_;
  bool vertical_ = true;
  bool horizontal_ = false;
  Color barColor_ = kClear;
  Vector2 offset_{0};  // How much of the content lies left of and above the viewport.

 public:
  static constexpr auto kFields =
      std::tuple{json::Field("content", &ScrollView::content_), json::Field("vertical", &ScrollView::vertical_),
                 json::Field("horizontal", &ScrollView::horizontal_), json::Field("barColor", &ScrollView::barColor_)};
};

}  // namespace Orvalis::ui
