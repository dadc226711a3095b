#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/ui/graphics/graphic.h"
#include "orvalis/platform/ui/input/handlers.h"
#include "orvalis/platform/ui/layout/rectangle.h"

namespace brinnet {

/// Hears of the pointer on a `DragMe`.
class ORVALIS_API IDragMe {
 public:
  virtual void OnPointerDown(const Orvalis::ui::PointerEvent& eventData) = 0;
  virtual void OnDrag(const Orvalis::ui::PointerEvent& eventData) = 0;
  virtual void OnPointerUp(const Orvalis::ui::PointerEvent& eventData) = 0;

 protected:
  ~IDragMe() = default;
};

/// Lets the pointer drag its UI element over the plane of the element that it is over, and tells a listener of each
/// event. Main thread only.
class ORVALIS_API DragMe : public Orvalis::Component,
                           public Orvalis::ui::PressHandler,
                           public Orvalis::ui::DragHandler {
 public:
  /// A component, or empty for none.
  const Orvalis::Handle<IDragMe>& Listener() const { return listener_; }
  void SetListener(Orvalis::Handle<IDragMe> listener) { listener_ = std::move(listener); }

  void OnPointerDown(const Orvalis::ui::PointerEvent& eventData) override;
  /// Moves first, and stays put while there is no plane to move on.
  void OnDrag(const Orvalis::ui::PointerEvent& eventData) override;
  void OnPointerUp(const Orvalis::ui::PointerEvent& eventData) override;

 protected:
  void OnWake() override { _rectTransform = Object().GetComponent<Orvalis::ui::Rectangle>(); }

 private:
  Orvalis::Handle<IDragMe> listener_;
  Orvalis::Handle<Orvalis::ui::Rectangle> _rectTransform;
  Orvalis::Handle<Orvalis::ui::Rectangle> _draggingPlane;
};

/// Takes hits over its rectangle and draws nothing.
class ORVALIS_API Empty4Raycast final : public Orvalis::ui::Graphic {
 protected:
  void BuildMesh(Orvalis::ui::Mesh& mesh) override { mesh.Vertices.clear(); }
};

}  // namespace brinnet
