/*
 * Moves the frame clock on by one frame: `Advance` adds the length to the scaled and unscaled
 * totals and works out how many fixed steps have come due.
 */
#include "orvalis/platform/scene/game_time.h"

#include <algorithm>
#include <cmath>

#include "orvalis/base/async/runtime.h"

namespace Orvalis {
namespace {

/// After a long stall, catching up on every step would stall the next frame too.
constexpr std::int64_t kMostFixedStepsInAFrame = 50;

}  // namespace

GameTime& GameTime::Current() { return Runtime::Current().Slot<GameTime>(); }

void GameTime::SetScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) throw ArgumentOutOfRangeError("The time scale must be 0 or more.");
  scale_ = scale;
}

void GameTime::SetFixedStep(TimeSpan step) {
  // `Advance` divides by this step, so 0 must not be stored.
  if (step <= TimeSpan()) throw ArgumentOutOfRangeError("The fixed step must be longer than 0.");
  fixedStep_ = step;
}

int GameTime::Advance(TimeSpan length) {
  if (length < TimeSpan()) throw ArgumentOutOfRangeError("A frame cannot have a negative length.");
  const auto scaled = TimeSpan::FromTicks(std::llround(static_cast<double>(length.Ticks()) * Scale()));
  unscaledDelta_ = length;
  delta_ = scaled;
  unscaledElapsed_ = UnscaledElapsed() + length;
  elapsed_ = Elapsed() + scaled;
  ++frameCount_;

  const std::int64_t due = (sinceFixedStep_ + scaled).Ticks();
  const std::int64_t step = FixedStep().Ticks();
  // With 15 ms left over, a step of 20 ms and 50 ms of scaled time, 65 ms are due: 3 steps, and 5
  // ms carried over. Steps above the cap are dropped, not carried.
  sinceFixedStep_ = TimeSpan::FromTicks(due % step);
  return static_cast<int>(std::min(due / step, kMostFixedStepsInAFrame));
}

}  // namespace Orvalis
