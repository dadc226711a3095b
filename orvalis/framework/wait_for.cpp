#include "orvalis/framework/wait_for.h"

#include <unordered_map>

#include "orvalis/base/async/runtime.h"

namespace brinnet {
namespace {

struct Waits {
  std::unordered_map<float, Orvalis::Wait> waitForSecondsDictionary;
  Orvalis::Wait fixedUpdate = Orvalis::Wait::FixedStep();
  Orvalis::Wait endOfFrame = Orvalis::Wait::EndOfFrame();
};

Waits& Current() { return Orvalis::Runtime::Current().Slot<Waits>(); }

}  // namespace

const Orvalis::Wait& WaitFor::Seconds(float seconds) {
  auto& waits = Current().waitForSecondsDictionary;
  return waits.try_emplace(seconds, Orvalis::Wait::Seconds(seconds)).first->second;
}

const Orvalis::Wait& WaitFor::FixedStep() { return Current().fixedUpdate; }
const Orvalis::Wait& WaitFor::EndOfFrame() { return Current().endOfFrame; }

}  // namespace brinnet
