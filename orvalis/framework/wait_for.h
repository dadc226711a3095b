#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/routine.h"

namespace brinnet {

/// Waits that routines share, one of each length. Main thread only.
class ORVALIS_API WaitFor {
 public:
  /// In scaled time. The same object for every request of exactly that length.
  static const Orvalis::Wait& Seconds(float seconds);
  static const Orvalis::Wait& FixedStep();
  static const Orvalis::Wait& EndOfFrame();
};

}  // namespace brinnet
