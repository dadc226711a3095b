#pragma once

#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/platform/render/animator.h"

namespace brinnet {

class ORVALIS_API AnimtorExt {
 public:
  /// The length in seconds of the first of the controller's clips with exactly that name; 0 without an animator, a
  /// name, a controller or such a clip.
  static float GetClipLength(const Orvalis::Handle<Orvalis::render::Animator>& animator, std::string_view clip) {
    if (!animator || clip.empty() || !animator->Controller()) return 0;
    for (const Orvalis::render::AnimationClip& candidate : animator->Controller()->Clips) {
      if (candidate.Name == clip) return candidate.Length;
    }
    return 0;
  }
};

}  // namespace brinnet
