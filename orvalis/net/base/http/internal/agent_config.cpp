#include "orvalis/net/base/http/internal/agent_config.h"

#include <atomic>
#include <memory>
#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/common/hub/replaceable.h"

namespace Orvalis::Net::Http {
namespace {

struct Settings {
  std::atomic<std::int32_t> TimeOut = 10000;
  std::atomic<std::uint8_t> Redirects = 20;
  Common::Replaceable<Utils::IPPort> Proxy{std::make_shared<Utils::IPPort>()};
  std::atomic<bool> CustomValidation = true;
};

Settings& Current() { return Runtime::Current().Slot<Settings>(); }

}  // namespace

std::int32_t AsyncHttpAgentConfig::TimeOutMilliseconds() { return Current().TimeOut; }
void AsyncHttpAgentConfig::SetTimeOutMilliseconds(std::int32_t milliseconds) { Current().TimeOut = milliseconds; }

std::uint8_t AsyncHttpAgentConfig::_308RedirctiveCount() { return Current().Redirects; }
void AsyncHttpAgentConfig::Set308RedirctiveCount(std::uint8_t count) { Current().Redirects = count; }

Utils::IPPort AsyncHttpAgentConfig::ProxySetting() { return *Current().Proxy.Get(); }
void AsyncHttpAgentConfig::SetProxySetting(Utils::IPPort proxy) {
  Current().Proxy.Set(std::make_shared<Utils::IPPort>(std::move(proxy)));
}

bool AsyncHttpAgentConfig::CustomCertificateValidation() { return Current().CustomValidation; }
void AsyncHttpAgentConfig::SetCustomCertificateValidation(bool custom) { Current().CustomValidation = custom; }

}  // namespace Orvalis::Net::Http
