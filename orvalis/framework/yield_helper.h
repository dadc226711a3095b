#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/routine.h"

/// Routines that wait, for a routine to await. Main thread only.
class ORVALIS_API YieldHelper {
 public:
  /// Ends once that much time has passed, scaled or not, counted frame by frame. At once for 0 or less.
  static Orvalis::Routine WaitForSeconds(float totalTime, bool ignoreTimeScale);
  /// Ends after `i` frames; at once for 0 or less.
  static Orvalis::Routine WaitForFrame(int i);

  static const Orvalis::Wait& WaitForEndOfFrame();
};
