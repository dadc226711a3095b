#include "orvalis/native_bridge/views/internal/screen_adapt_component.h"

#include <utility>

#include "orvalis/platform/scene/transform.h"
#include "orvalis/view_kit/screen_adapt/adapt_manager.h"

namespace CoreKit {

using namespace Orvalis;

namespace {

bool IsLandscape(ScreenOrientation orientation) {
  using enum ScreenOrientation;
  if (orientation == AutoRotation) return view_kit::AdaptManager::IsLandscape();  // The host cannot tell.
  return orientation == LandscapeLeft || orientation == LandscapeRight;
}

}  // namespace

void ScreenAdaptComponent::OnUpdate() {
  const auto now = screen::Orientation();
  if (std::exchange(orientation_, now) == now) return;
  onOrientationChange.Raise(now);
  ApplyScale();
}

void ScreenAdaptComponent::ApplyScale() {
  currentLocalScale = IsLandscape(orientation_) ? scaleOfLandScape : scaleOfPortrait;
  GetTransform().SetLocalScale(currentLocalScale);
}

}  // namespace CoreKit
