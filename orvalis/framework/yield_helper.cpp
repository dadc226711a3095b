#include "orvalis/framework/yield_helper.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/scene/game_time.h"

using namespace Orvalis;

Routine YieldHelper::WaitForSeconds(float totalTime, bool ignoreTimeScale) {
  for (float time = 0; time < totalTime;) {
    const GameTime& clock = GameTime::Current();
    time += ignoreTimeScale ? clock.UnscaledDeltaSeconds() : clock.DeltaSeconds();
    co_await Wait::NextFrame();
  }
}

Routine YieldHelper::WaitForFrame(int i) {
  for (int count = 0; count < i; ++count) co_await Wait::NextFrame();
}

const Wait& YieldHelper::WaitForEndOfFrame() {
  struct Shared {
    Wait EndOfFrame = Wait::EndOfFrame();
  };
  return Runtime::Current().Slot<Shared>().EndOfFrame;
}
