#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::simulation {

/// An emitter that is on or off.
class ORVALIS_API ParticleSystem final : public Component {
 public:
  bool IsPlaying() const { return playing_; }

  /// `withChildren` includes the systems of all descendants, active or not.
  void Play(bool withChildren = true) { SetPlaying(true, withChildren); }
  void Stop(bool withChildren = true) { SetPlaying(false, withChildren); }

 private:
  void SetPlaying(bool playing, bool withChildren) {
    playing_ = playing;
    if (!withChildren) return;
    for (const auto& system : Object().GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
      system->playing_ = playing;
    }
  }

  bool playing_ = false;
};

}  // namespace Orvalis::simulation
