#include "orvalis/native_bridge/agents/internal/throttle_utils.h"

#include <map>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/scene/game_time.h"

namespace CoreKit::Util {
namespace {

using namespace Orvalis;

struct Throttles {
  std::map<std::string, ThrottleConfig, std::less<>> ByTag;
};

auto& Configs() { return Runtime::Current().Slot<Throttles>().ByTag; }

ThrottleConfig* Find(std::string_view tag) {
  const auto found = Configs().find(tag);
  return found == Configs().end() ? nullptr : &found->second;
}

// Sums are made in 64 bits and cut to 32, so that they wrap around with the clock.
std::int32_t Wrap(std::int64_t milliseconds) { return static_cast<std::int32_t>(milliseconds); }
std::int32_t Since(std::int64_t time) { return Wrap(ThrottleUtils::GetTime() - time); }

void Lock(ThrottleConfig& config) {
  config.IsLocked = true;
  ++config.HasLockedCounts;
  config.LockTimes = Wrap(config.BaseLockTime + std::int64_t{config.DeltaTimes} * config.HasLockedCounts);
  config.LastLockedTime = ThrottleUtils::GetTime();
}

void Unlock(ThrottleConfig& config) {
  config.IsLocked = false;
  config.CurrentCounts = 0;
}

bool HasWindowRunOut(const ThrottleConfig& config) {
  return Since(config.LastLockedTime) > config.LockTimes && config.CurrentLifeStartTime > 0 &&
         Since(config.CurrentLifeStartTime) > config.DetectTimes;
}

}  // namespace

void ThrottleUtils::AddThrottleMethod(ThrottleConfig config) {
  std::string tag = config.Tag;
  Configs().insert_or_assign(std::move(tag), std::move(config));
}

void ThrottleUtils::RemoveThrottleMethod(std::string_view tag) { Configs().erase(std::string(tag)); }

bool ThrottleUtils::CanExecute(std::string_view tag) {
  ThrottleConfig* config = Find(tag);
  if (!config) return true;
  if (config->IsLocked) {
    if (Since(config->LastLockedTime) < config->LockTimes) return false;
    Unlock(*config);
  }

  if (config->CurrentCounts++ == 0) config->CurrentLifeStartTime = GetTime();
  if (config->CurrentCounts <= config->LimitCounts) return true;
  Lock(*config);
  return false;
}

void ThrottleUtils::ReFreshThrottleMethod(std::string_view tag, ReFreshThrottleType freshThrottleType) {
  ThrottleConfig* config = Find(tag);
  if (!config) return;
  Unlock(*config);
  if (freshThrottleType == ReFreshThrottleType::Complete) config->HasLockedCounts = 0;
}

void ThrottleUtils::StartNewLife(ThrottleConfig& config) {
  config.CurrentCounts = 0;
  config.CurrentLifeStartTime = GetTime();
}

void ThrottleUtils::Update() {
  for (auto& [tag, config] : Configs()) {
    if (HasWindowRunOut(config)) StartNewLife(config);
  }
}

std::int32_t ThrottleUtils::GetTime() {
  return Wrap(static_cast<std::int64_t>(GameTime::Current().UnscaledElapsed().TotalMilliseconds()));
}

}  // namespace CoreKit::Util
