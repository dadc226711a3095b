#include "orvalis/net/base/time_fixer.h"

#include <exception>

#include "orvalis/net/base/base_api.h"
#include "orvalis/net/log.h"

namespace Orvalis::Utils {

using Net::LogInfo;

void TimeFixer::Start() { FetchAndStartTimers().Forget(); }

TimeFixer::Reading TimeFixer::Net2LocalTime() const {
  const std::scoped_lock lock(mutex_);
  return net2LocalTime_;
}

Task<> TimeFixer::FetchAndStartTimers() {
  co_await GetNetTime().Anywhere();
  const TimeSpan tick = TimeSpan::FromSeconds(RunLocalIntervalSecond);
  const TimeSpan refresh = TimeSpan::FromSeconds(FixLocalTimeIntervalSecond);
  const std::scoped_lock lock(mutex_);
  timers_.emplace_back(tick, Context::Pool, [this] { passSeconds_ += RunLocalIntervalSecond; }, tick);
  timers_.emplace_back(refresh, Context::Pool, [this] { GetNetTime().Forget(); }, refresh);
}

Task<> TimeFixer::GetNetTime() {
  const auto logFailure = [](const std::exception_ptr& error) { LogInfo("Reflesh NetTime fail: {0}", error); };
  const Base::TimeResult result = co_await Base::BaseApi::Instance().GetNetTimeByLoginSvr(logFailure).Anywhere();
  LogInfo("Reflesh NetTime result {0}  {1} ", result.Success, result.NetTime);
  if (!result.Success) co_return;
  const std::scoped_lock lock(mutex_);
  net2LocalTime_ = {result.NetTime, DateTime::Now()};
}

}  // namespace Orvalis::Utils
