/*
 * Turns the host's pointer input into presses, drags, clicks and wheel turns on scene nodes. There
 * is one press at a time: `Down` records who answers it and who could be dragged, `Move` turns it
 * into a drag once it has gone far enough, and `Up` ends it, with a click if it never became a
 * drag. Handlers may change the tree or send more input, so state is updated before they are
 * called.
 */
#include <glm/geometric.hpp>

#include <optional>
#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/ui/host/input.h"
#include "orvalis/platform/ui/immediate/internal/overlay.h"
#include "orvalis/platform/ui/internal/delivery.h"
#include "orvalis/platform/ui/internal/keyboard.h"
#include "orvalis/platform/ui/internal/stage.h"

namespace Orvalis::ui {
namespace {

using internal::Deliver;
using internal::FindListener;
using internal::FlipY;

/// In pixels. A finger that taps moves a little too.
constexpr float kDragThreshold = 10;

/// Turns the pointer's moves into presses, drags and clicks.
class Pointer {
 public:
  static Pointer& Current() { return Runtime::Current().Slot<Pointer>(); }

  void Down(Vector2 position) {
    // A host may miss a release, as when its window loses the pointer.
    if (press_) Deliver(std::exchange(press_, std::nullopt)->Target, &PressHandler::OnPointerUp, EventAt(position));

    const PointerEvent event = EventAt(position);
    const auto target = TargetOf(event);
    // The two are looked up apart, so a button inside a scrolling area can get the press while the
    // area waits for a drag.
    press_ = Press{target, FindListener<DragHandler>(event.Hovered), position};
    // The focus moves first, so a handler of the press finds it settled and can still move it.
    internal::Keyboard::Current().FollowPress(event.Hovered, target);
    Deliver(target, &PressHandler::OnPointerDown, event);
  }

  void Move(Vector2 position) {
    if (!press_ || !press_->Dragged || position == press_->Position) return;
    if (!press_->Dragging && glm::distance(position, press_->Position) < kDragThreshold) return;

    PointerEvent event = EventAt(position);
    // The position stays put below the threshold, so the first delta holds the whole way. From x
    // 100, a move to 106 does nothing, one to 112 reports 12, and the next to 115 reports 3.
    event.Delta = position - std::exchange(press_->Position, position);
    press_->Dragging = true;
    // Copied, since the release below may run a handler that ends or replaces the press.
    const auto dragged = press_->Dragged;
    if (press_->Target != dragged) Deliver(std::exchange(press_->Target, nullptr), &PressHandler::OnPointerUp, event);
    Deliver(dragged, &DragHandler::OnDrag, event);
  }

  void Up(Vector2 position) {
    // A release may come far from the last move; this lets it count as a drag and not as a click.
    Move(position);
    const auto press = std::exchange(press_, std::nullopt);
    if (!press) return;
    const PointerEvent event = EventAt(position);
    // Settled before the release is delivered, because its handlers may change what lies under the
    // pointer.
    const bool clicks = !press->Dragging && TargetOf(event) == press->Target;
    Deliver(press->Target, &PressHandler::OnPointerUp, event);
    if (clicks) Deliver(press->Target, &ClickHandler::OnClick, event);
  }

 private:
  struct Press {
    Handle<SceneObject> Target;
    Handle<SceneObject> Dragged;
    Vector2 Position;
    bool Dragging = false;
  };

  static PointerEvent EventAt(Vector2 position) { return {.Position = position, .Hovered = HitTest(position)}; }
  static Handle<SceneObject> TargetOf(const PointerEvent& event) {
    return FindListener<PressHandler, ClickHandler>(event.Hovered);
  }

  std::optional<Press> press_;
};

}  // namespace

// The immediate-mode GUI lies over every canvas, so it has the first look.
void SendPointerDown(Point position) {
  if (!gui::internal::TakePointerDown(position)) Pointer::Current().Down(FlipY(position));
}

void SendPointerMove(Point position) {
  if (!gui::internal::TakePointerMove(position)) Pointer::Current().Move(FlipY(position));
}

void SendPointerUp(Point position) {
  if (!gui::internal::TakePointerUp(position)) Pointer::Current().Up(FlipY(position));
}

void SendWheel(Point position, Point notches) {
  if (gui::internal::TakeWheel(position, notches)) return;
  Deliver(FindListener<WheelHandler>(HitTest(FlipY(position))), &WheelHandler::OnWheel, notches);
}

}  // namespace Orvalis::ui
