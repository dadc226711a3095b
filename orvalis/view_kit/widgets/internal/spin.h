#pragma once

#include "orvalis/platform/scene/component.h"

namespace Orvalis::view_kit {

/// Turns its object clockwise without end, on real time, so that it also moves while the game is paused.
class Spin final : public Component {
 private:
  void OnUpdate() override;

  float degreesPerSecond_ = 360;

 public:
  static constexpr auto kFields = std::tuple{json::Field("degreesPerSecond", &Spin::degreesPerSecond_)};
};

}  // namespace Orvalis::view_kit
