#pragma once

#include <atomic>
#include <cstdint>

#include "orvalis/base/api.h"
#include "orvalis/base/time/time_span.h"

namespace Orvalis {

/// The frames' clock. It moves only when a frame begins, so every reading is constant within one. Any thread may
/// read it, also when there is no engine.
class ORVALIS_API GameTime {
 public:
  static GameTime& Current();

  /// The sum of the frames' lengths, with and without the time scale.
  TimeSpan Elapsed() const { return elapsed_; }
  TimeSpan UnscaledElapsed() const { return unscaledElapsed_; }
  float Seconds() const { return InSeconds(elapsed_); }
  float UnscaledSeconds() const { return InSeconds(unscaledElapsed_); }

  /// The length of the present frame.
  float DeltaSeconds() const { return InSeconds(delta_); }
  float UnscaledDeltaSeconds() const { return InSeconds(unscaledDelta_); }

  /// 0 before the first frame.
  std::int64_t FrameCount() const { return frameCount_; }

  /// How fast scaled time runs from the next frame on; 0 stops it. Must be finite and not negative.
  float Scale() const { return scale_; }
  void SetScale(float scale);

  /// The scaled time between two fixed steps, 20 ms at first. Must be positive.
  TimeSpan FixedStep() const { return fixedStep_; }
  void SetFixedStep(TimeSpan step);

 private:
  friend class Engine;

  static float InSeconds(TimeSpan span) { return static_cast<float>(span.TotalSeconds()); }

  /// Begins a frame and tells how many fixed steps fall into it.
  int Advance(TimeSpan length);

  std::atomic<TimeSpan> elapsed_, unscaledElapsed_, delta_, unscaledDelta_;
  std::atomic<TimeSpan> fixedStep_ = TimeSpan::FromMilliseconds(20);
  std::atomic<std::int64_t> frameCount_ = 0;
  std::atomic<float> scale_ = 1;
  TimeSpan sinceFixedStep_;
};

}  // namespace Orvalis
