#pragma once

#include "orvalis/base/async/event.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/scene/geometry.h"

namespace CoreKit {

/// Scales its object by the way the device is held. It needs no manager.
class ScreenAdaptComponent final : public Orvalis::Component {
 public:
  Orvalis::Vector3 scaleOfLandScape{1};
  Orvalis::Vector3 scaleOfPortrait{1};
  /// The one that was applied last.
  Orvalis::Vector3 currentLocalScale{1};

  /// Raised before the scale follows, also for a half turn.
  Orvalis::Event<void(Orvalis::ScreenOrientation)> onOrientationChange;

  /// The one that was seen last.
  Orvalis::ScreenOrientation ScreenOrientation() const { return orientation_; }

  static constexpr auto kFields =
      std::tuple{Orvalis::json::Field("scaleOfLandScape", &ScreenAdaptComponent::scaleOfLandScape),
                 Orvalis::json::Field("scaleOfPortrait", &ScreenAdaptComponent::scaleOfPortrait)};

 private:
  void OnWake() override { orientation_ = Orvalis::screen::Orientation(); }
  void OnStart() override { ApplyScale(); }
  void OnUpdate() override;
  void ApplyScale();

  Orvalis::ScreenOrientation orientation_ = Orvalis::ScreenOrientation::LandscapeLeft;
};

}  // namespace CoreKit
