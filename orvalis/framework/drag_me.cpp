/*
 * Moves a UI element to the pointer's point on the plane of the rectangle last hovered, turns it
 * to match that plane, and passes pointer events on to a listener if one is set.
 */
#include "orvalis/framework/drag_me.h"

#include "orvalis/platform/scene/scene_object.h"

namespace brinnet {

using namespace Orvalis;

void DragMe::OnPointerDown(const ui::PointerEvent& eventData) {
  if (listener_) listener_->OnPointerDown(eventData);
}

void DragMe::OnDrag(const ui::PointerEvent& eventData) {
  if (eventData.Hovered) {
    // Over nothing, or an object without a rectangle, the previous plane stays in use.
    if (const auto plane = eventData.Hovered->GetComponent<ui::Rectangle>()) _draggingPlane = plane;
  }
  if (_rectTransform && _draggingPlane) {
    if (const auto world = _draggingPlane->ScreenToWorld(eventData.Position)) {
      Transform& dragged = _rectTransform->GetTransform();
      dragged.SetPosition(*world);
      dragged.SetRotation(_draggingPlane->GetTransform().Rotation());
    }
  }
  if (listener_) listener_->OnDrag(eventData);
}

void DragMe::OnPointerUp(const ui::PointerEvent& eventData) {
  if (listener_) listener_->OnPointerUp(eventData);
}

}  // namespace brinnet
