/*
 * Moves a content node behind its viewport by one shared offset, which counts right and down from
 * the content's top left corner. Dragging, the wheel and `Reveal` change it through `ScrollBy`,
 * which keeps it within `Range`. The content itself moves in `AfterChildren`, the layout step that
 * turns the offset into a position, and `Draw` derives the bar from the same offset.
 */
#include "orvalis/platform/ui/widgets/scroll_view.h"

#include <glm/common.hpp>

#include <algorithm>

namespace Orvalis::ui {
namespace {

constexpr float kNotchLength = 60;
constexpr float kBarWidth = 5;
constexpr float kBarInset = 4;
constexpr float kShortestBar = 24;

}  // namespace

Handle<Rectangle> ScrollView::Viewport() const {
  const auto parent = content_ ? content_->Object().Parent() : nullptr;
  return parent ? parent->GetComponent<Rectangle>() : nullptr;
}

Vector2 ScrollView::Range() const {
  const auto viewport = Viewport();
  return viewport ? glm::max(content_->Size() - viewport->Size(), 0.f) : Vector2(0);
}

Vector2 ScrollView::WholeSize() const {
  const auto viewport = Viewport();
  if (!viewport) return Vector2(0);
  // The margins of a stretched viewport; its size would not do, being cut off at 0.
  const Vector2 margins = &viewport->Object() == &Object() ? Vector2(0) : -viewport->ExtraSize();
  // An extra size of -20 means margins of 20 in all, which are added to the content's size.
  return content_->Size() + margins;
}

float ScrollView::VerticalPosition() const {
  UpdateLayout();
  const float range = Range().y;
  // With a range of 200, an offset of 50 gives 0.75. A range of 0 must not be divided by.
  return range > 0 ? 1 - offset_.y / range : 1;
}

void ScrollView::SetVerticalPosition(float position) {
  UpdateLayout();
  Change(offset_.y, Range().y * (1 - std::clamp(position, 0.f, 1.f)));
}

void ScrollView::ScrollBy(Vector2 way) {
  // A direction that is switched off multiplies its part of the way by 0.
  Change(offset_, glm::clamp(offset_ + way * Vector2(horizontal_, vertical_), Vector2(0), Range()));
}

void ScrollView::Reveal(const Rectangle& part) {
  UpdateLayout();
  const auto viewport = Viewport();
  if (!viewport || !part.Object().IsWithin(content_->Object())) return;
  const auto min = viewport->ScreenToLocal(part.ScreenBounds().Min());
  const auto max = viewport->ScreenToLocal(part.ScreenBounds().Max());
  if (!min || !max) return;
  const Rect view = viewport->Bounds();
  // Zero for a part that is in view. One that sticks out 30 above the top gives a y of 30; the
  // offset grows downwards, so the sign is turned below.
  const Vector2 beyond = glm::max(*max - view.Max(), 0.f) + glm::min(*min - view.Min(), 0.f);
  ScrollBy({beyond.x, -beyond.y});
}

void ScrollView::OnDrag(const PointerEvent& event) {
  const auto viewport = Viewport();
  if (!viewport) return;
  const auto from = viewport->ScreenToLocal(event.Position - event.Delta);
  const auto to = viewport->ScreenToLocal(event.Position);
  // The content follows the pointer: moving up by 10 adds 10 to the vertical offset.
  if (from && to) ScrollBy({from->x - to->x, to->y - from->y});
}

void ScrollView::OnWheel(Vector2 notches) { ScrollBy(notches * kNotchLength); }

void ScrollView::AfterChildren() {
  const auto viewport = Viewport();
  if (!viewport) return;
  // The content may have shrunk, or the viewport grown, since the last scroll.
  Change(offset_, glm::min(offset_, Range()));

  const Rect view = viewport->Bounds();
  const Rect content = content_->Bounds();
  // Lines up the left and top edges, then shifts the content left and up by the offset.
  const Vector2 origin{view.X - offset_.x - content.X, view.Max().y + offset_.y - content.Max().y};
  content_->SetAnchoredPosition(origin - content_->AnchorPoint());
}

void ScrollView::Draw(Pen& pen) const {
  const float range = Range().y;
  if (!vertical_ || range < 1) return;
  const Rect bounds = BoundsOf(Object());
  const float track = bounds.Height - 4 * kBarInset;
  // Content of 400 in a viewport of 100 has a range of 300, so the bar takes a quarter of the
  // track, though never less than the shortest length.
  const float length = std::max(track * (1 - range / content_->Size().y), kShortestBar);
  const float bottom = bounds.Y + 2 * kBarInset + (track - length) * (1 - offset_.y / range);
  pen.Box({bounds.Max().x - kBarInset - kBarWidth, bottom, kBarWidth, length}, kBarWidth / 2, barColor_);
}

}  // namespace Orvalis::ui
