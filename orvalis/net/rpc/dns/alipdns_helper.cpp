#include "orvalis/net/rpc/dns/alipdns_helper.h"

#include <utility>

#include "orvalis/net/rpc/dns/internal/no_main_thread_runner.h"

namespace Alibaba::pdns {
namespace {

using Orvalis::Task;
using Native = Android::AndroidAlipdnsHelper;

struct OsCheck {
  const bool IsSupported = Native::IsOsVersionSupported();
};

void LogThread(const std::string& label) { Orvalis::console::Info(label + std::to_string(Orvalis::CurrentThreadId())); }

}  // namespace

bool AlipdnsHelper::IsSupportedPDNS() { return Orvalis::Runtime::Current().Slot<OsCheck>().IsSupported; }

Task<Native::Addresses> AlipdnsHelper::getIPsV4ByHost(std::string hostName) {
  auto& runner = AliPDNS::NoMainThreadRunner::Instance();
  runner.Init();
  LogThread("getIPsV4ByHost 线程ID");
  return runner.RunAsync([hostName = std::move(hostName)] {
    LogThread("线程ID");
    return Native::getIPsV4ByHost(hostName);
  });
}

Task<Native::Addresses> AlipdnsHelper::getIPsV6ByHost(std::string hostName) {
  co_return Native::getIPsV6ByHost(hostName);
}

Task<Native::Addresses> AlipdnsHelper::getIpsByHost(std::string hostName) { co_return Native::getIpsByHost(hostName); }

Task<Native::Text> AlipdnsHelper::getIPV4ByHost(std::string hostName) { co_return Native::getIPV4ByHost(hostName); }

Task<Native::Text> AlipdnsHelper::getIPV6ByHost(std::string hostName) { co_return Native::getIPV6ByHost(hostName); }

Task<std::optional<DomainInfo>> AlipdnsHelper::getIPV4DInfoByUrl(std::string url) {
  co_return Native::getIPV4DInfoByUrl(url);
}

Task<std::optional<DomainInfo>> AlipdnsHelper::getIPV6DInfoByUrl(std::string url) {
  co_return Native::getIPV6DInfoByUrl(url);
}

Task<Native::DomainInfos> AlipdnsHelper::getIPsV4DInfoByUrl(std::string url) {
  co_return Native::getIPsV4DInfoByUrl(url);
}

Task<Native::DomainInfos> AlipdnsHelper::getIPsV6DInfoByUrl(std::string url) {
  co_return Native::getIPsV6DInfoByUrl(url);
}

}  // namespace Alibaba::pdns
