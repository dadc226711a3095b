#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/net/rpc/dns/android_alipdns_helper.h"

namespace Alibaba::pdns {

/// The HTTP-DNS service as game code sees it, whatever the platform. `AndroidAlipdnsHelper` tells how the operations
/// block and fail; one that gives a task fails through it.
class ORVALIS_API AlipdnsHelper : Android::AndroidAlipdnsHelper {
 public:
  using AndroidAlipdnsHelper::Addresses;
  using AndroidAlipdnsHelper::DomainInfos;
  using AndroidAlipdnsHelper::Hosts;
  using AndroidAlipdnsHelper::Text;

  /// Whether the device is recent enough. It is asked once.
  static bool IsSupportedPDNS();
  using AndroidAlipdnsHelper::SetMainThreadId;

  // Changing the settings.
  using AndroidAlipdnsHelper::setAccessKeyId;
  using AndroidAlipdnsHelper::setAccountId;
  using AndroidAlipdnsHelper::setCacheCountLimit;
  using AndroidAlipdnsHelper::setCacheEnable;
  using AndroidAlipdnsHelper::setEnableIPv6;
  using AndroidAlipdnsHelper::setEnableLogger;
  using AndroidAlipdnsHelper::setIpv6Enable;
  using AndroidAlipdnsHelper::setIspEnable;
  using AndroidAlipdnsHelper::setMaxCacheTTL;
  using AndroidAlipdnsHelper::setMaxNegativeCache;
  using AndroidAlipdnsHelper::setMinTtlCache;
  using AndroidAlipdnsHelper::setSchedulePrefetchEnable;
  using AndroidAlipdnsHelper::setScheme;
  using AndroidAlipdnsHelper::setShortEnable;
  using AndroidAlipdnsHelper::setSpeedPort;
  using AndroidAlipdnsHelper::setSpeedTestEnable;
  static void setAccesskeySecret(std::string_view accesskeySecret) { setAccessKeySecret(accesskeySecret); }
  /// Has no effect: the wrapper has no such setting.
  static void setTimeout([[maybe_unused]] std::int32_t timeout) {}

  // Reading them, and the service's report.
  using AndroidAlipdnsHelper::getAccessKeyId;
  using AndroidAlipdnsHelper::getAccessKeySecret;
  using AndroidAlipdnsHelper::getAccountId;
  using AndroidAlipdnsHelper::getEnableCache;
  using AndroidAlipdnsHelper::getMaxNegativeCache;
  using AndroidAlipdnsHelper::getMaxTtlCache;
  using AndroidAlipdnsHelper::getRequestReportInfo;
  using AndroidAlipdnsHelper::getSchemaType;
  using AndroidAlipdnsHelper::getSpeedPort;
  using AndroidAlipdnsHelper::isEnableIPv6;
  using AndroidAlipdnsHelper::isEnableSchedulePrefetch;
  using AndroidAlipdnsHelper::iSEnableShort;
  using AndroidAlipdnsHelper::isEnableSpeedTest;
  using AndroidAlipdnsHelper::ispEnable;

  // The service's cache.
  using AndroidAlipdnsHelper::getIpsByCacheWithDomain;
  using AndroidAlipdnsHelper::getIpv4ByCacheWithDomain;
  using AndroidAlipdnsHelper::getIpv6ByCacheWithDomain;
  using AndroidAlipdnsHelper::setPreloadDomains;
  static void setPreloadDomainsV4(const Hosts& hosts) { setPreloadDomains(QTYPE_IPV4, hosts); }
  static void setPreloadDomainsV6(const Hosts& hosts) { setPreloadDomains(QTYPE_IPV6, hosts); }

  /// Runs on the `NoMainThreadRunner`, behind earlier look-ups and without a time limit.
  static Orvalis::Task<Addresses> getIPsV4ByHost(std::string hostName);

  /// These block the calling thread, and give a task that is done.
  static Orvalis::Task<Addresses> getIPsV6ByHost(std::string hostName);
  static Orvalis::Task<Addresses> getIpsByHost(std::string hostName);
  static Orvalis::Task<Text> getIPV4ByHost(std::string hostName);
  static Orvalis::Task<Text> getIPV6ByHost(std::string hostName);
  static Orvalis::Task<std::optional<DomainInfo>> getIPV4DInfoByUrl(std::string url);
  static Orvalis::Task<std::optional<DomainInfo>> getIPV6DInfoByUrl(std::string url);
  static Orvalis::Task<DomainInfos> getIPsV4DInfoByUrl(std::string url);
  static Orvalis::Task<DomainInfos> getIPsV6DInfoByUrl(std::string url);
};

}  // namespace Alibaba::pdns
