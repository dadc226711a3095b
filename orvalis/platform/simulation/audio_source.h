#pragma once

#include <algorithm>
#include <tuple>

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/component.h"

namespace Orvalis::simulation {

/// Where a sound would come from.
class ORVALIS_API AudioSource final : public Component {
 public:
  /// Held within 0 and 1.
  float Volume() const { return volume_; }
  void SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

  /// Only a source that is active and enabled plays.
  bool IsPlaying() const { return playing_; }
  void Play() { playing_ = IsActiveAndEnabled(); }
  void Stop() { playing_ = false; }

 private:
  void OnDisable() override { Stop(); }

  float volume_ = 1;
  bool playing_ = false;

 public:
  static constexpr auto kFields = std::tuple{json::Field("volume", &AudioSource::volume_)};
};

}  // namespace Orvalis::simulation
