/*
 * Keeps layout, paint order and picture in step with the scene, and recomputes them when something
 * asks after a change. `Refresh` compares the current `Version` with the last one seen, lays out
 * the outermost canvases until nothing changes any more, and then builds the paint order.
 * `Picture` draws that order and appends the immediate-mode GUI's commands. Both share `busy_`, so
 * a call from inside layout or drawing gets the last result and does not recurse. The free
 * functions at the end go through the current stage.
 */
#include "orvalis/platform/ui/internal/stage.h"

#include <algorithm>
#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/scene/internal/world.h"
#include "orvalis/platform/ui/immediate/internal/overlay.h"
#include "orvalis/platform/ui/internal/keyboard.h"

namespace Orvalis::ui {
namespace internal {
namespace {

using Orvalis::internal::Guarded;

/// Layouts rest after two or three passes. One that contradicts itself is cut short, and tried again next frame.
constexpr int kMaxPasses = 12;

// Steps before the children run from the root down, those after them from the leaves up. Each
// handle is checked again, since an earlier step may have destroyed its component.
void LayOut(const SceneObject& node) {
  const auto steps = node.GetComponents<LayoutStep>();
  const auto run = [&](void (LayoutStep::*step)()) {
    for (const auto& each : steps) {
      if (each && each.As<Component>()->IsEnabled()) Guarded([&] { (*each.*step)(); });
    }
  };
  run(&LayoutStep::BeforeChildren);
  // By index, since a step may change the tree. What is skipped for that has its turn in the next pass.
  for (std::size_t i = 0; i < node.Children().size(); ++i) {
    if (const SceneObject& child = *node.Children()[i]; child.IsActive()) LayOut(child);
  }
  run(&LayoutStep::AfterChildren);
}

}  // namespace

Vector2 ScreenSize() {
  const ScreenState state = screen::State();
  return Vector2(state.Width, state.Height);
}

Stage& Stage::Current() { return Runtime::Current().Slot<Stage>(); }

Stage::Stage() { EngineEvents::Current().LateUpdated += {this, &Stage::Refresh}; }

void Stage::Add(Canvas& canvas) {
  // Sorted by id and not by time of adding, so a canvas that is disabled and enabled again returns
  // to its old place among those of equal order.
  canvases_.emplace(std::ranges::upper_bound(canvases_, canvas.Id(), {}, &Handle<Canvas>::Id), canvas);
  Invalidate();
}

void Stage::Remove(Canvas& canvas) {
  std::erase(canvases_, Handle<Canvas>(canvas));
  Invalidate();
}

std::shared_ptr<const ShapedText> Stage::Shape(const TextBlock& block) const {
  if (shaper_) return shaper_->Shape(block);
  // Without a shaper the result still has one line, though an empty one.
  auto nothing = std::make_shared<ShapedText>();
  nothing->Lines.emplace_back();
  return nothing;
}

Stage::Version Stage::Now() const {
  return {Engine::IsRunning() ? Engine::Current().SceneRevision() : 0, revision_, ScreenSize()};
}

std::vector<Handle<Canvas>> Stage::Outermost() const {
  auto outermost = canvases_;
  // Inner canvases are reached through the tree of the outer one; kept here, they would be laid
  // out and painted twice.
  std::erase_if(outermost, [](const Handle<Canvas>& canvas) { return static_cast<bool>(canvas->Outer()); });
  return outermost;
}

void Stage::Refresh() {
  // The order matters: `busy_` is set only if there is work. A nested call finds it set and
  // returns before the guard below exists, so it cannot clear the flag of the outer run.
  if (seen_ == Now() || std::exchange(busy_, true)) return;
  const ScopeExit done([this] { busy_ = false; });
  pictureIsStale_ = true;

  for (int pass = 1; pass <= kMaxPasses && seen_ != Now(); ++pass) {
    // Taken before the layout runs, so that a change made by a step shows up as a difference
    // afterwards.
    seen_ = Now();
    const auto canvases = Outermost();
    for (const auto& canvas : canvases) {
      if (canvas) LayOut(canvas->Object());
    }
    // If pass 1 changes something and pass 2 does not, the paint order is first built in pass 2.
    // The last pass builds it in any case, so there is something to show.
    if (seen_ != Now() && pass < kMaxPasses) continue;
    order_ = PaintOrder(canvases, ScreenSize());
    Keyboard::Current().DropFocusUnlessReachable(order_);
  }
}

const PaintOrder& Stage::Order() {
  Refresh();
  return order_;
}

const std::shared_ptr<const DrawList>& Stage::Picture() {
  Refresh();
  if (const std::uint64_t overlay = gui::internal::OverlayRevision(); overlay != overlaySeen_) {
    overlaySeen_ = overlay;
    pictureIsStale_ = true;
  }
  // While busy, the flag is left set, and a later call draws the new picture.
  if (!busy_ && std::exchange(pictureIsStale_, false)) {
    busy_ = true;
    const ScopeExit done([this] { busy_ = false; });
    DrawList list = order_.Draw(ScreenSize());
    const auto& overlay = gui::internal::Overlay();
    list.Commands.insert(list.Commands.end(), overlay.begin(), overlay.end());
    // An equal list keeps the old object, so an unchanged pointer means an unchanged picture.
    // Lists already handed out are never altered.
    if (list != *picture_) picture_ = std::make_shared<DrawList>(std::move(list));
  }
  return picture_;
}

}  // namespace internal

using internal::Stage;

void Invalidate() { Stage::Current().Invalidate(); }
void UpdateLayout() { Stage::Current().Order(); }
void SetTextShaper(std::shared_ptr<TextShaper> shaper) { Stage::Current().SetShaper(std::move(shaper)); }
std::shared_ptr<const DrawList> CurrentDrawList() { return Stage::Current().Picture(); }
Handle<SceneObject> HitTest(Vector2 screenPoint) { return Stage::Current().Order().HitTest(screenPoint); }
bool IsDrawn(const SceneObject& node) { return Stage::Current().Order().IsDrawn(node); }
Handle<SceneObject> FrontHeading() { return Stage::Current().Order().FrontHeading(); }
Handle<SceneObject> FrontHeadingBeneath(const SceneObject& node) {
  return Stage::Current().Order().FrontHeading(&node);
}
bool IsReachable(const Control& control) { return Stage::Current().Order().IsReachable(control); }

}  // namespace Orvalis::ui
