#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/value.h"
#include "orvalis/net/rpc/dns/domain_info.h"

namespace Alibaba::pdns::Android {

/// The operations of the native HTTP-DNS wrapper. Each is one native call, which blocks the calling thread and attaches
/// it for that long; any thread will do.
///
/// While the wrapper class is missing, they do nothing and give none, false or 0. A failure on the native side reaches
/// the caller as `native::Failure`, and a malformed record as `json::Error`, unless an operation says otherwise.
class ORVALIS_API AndroidAlipdnsHelper {
 public:
  using Text = std::optional<std::string>;
  using Addresses = std::optional<std::vector<std::string>>;
  using DomainInfos = std::optional<std::vector<DomainInfo>>;
  using Hosts = std::vector<std::string>;

  static constexpr std::string_view HTTP = "http";
  static constexpr std::string_view HTTPS = "https";
  /// The DNS record types A and AAAA.
  static constexpr std::string_view QTYPE_IPV4 = "1";
  static constexpr std::string_view QTYPE_IPV6 = "28";

  /// The thread of that `CurrentThreadId` is never attached. `InitMainThread` is the start hook that records it.
  static void SetMainThreadId(int threadId);
  static void InitMainThread();
  /// True if this attached the calling thread, and the caller must then detach it.
  [[nodiscard]] static bool TryAttachToJvm();

  /// Asks the device for its version: supported from API level 26. False if it cannot be told.
  static bool IsOsVersionSupported();

  static void setAccessKeyId(std::string_view accessKeyId);
  static void setAccessKeySecret(std::string_view accessKeySecret);
  /// Passes nothing on; it only tells the console when there is no activity.
  static void setAccountId(std::string_view accountId);
  static void setEnableCache(bool enableCache);
  static void setEnableSchedulePrefetch(bool enableSchedulePrefetch);
  static void setEnableSpeedTest(bool enableSpeedTest);
  static void setEnableShort(bool enableShort);
  static void setEnableIPv6(bool enableIPv6);
  static void setEnableLogger(bool enableLogger);
  static void setIspEnable(bool enable);
  static void setCacheCountLimit(std::int32_t cacheCountLimit);
  static void setSpeedPort(std::int32_t speedPort);
  static void setMaxNegativeCache(std::int32_t maxNegativeCache);
  static void setMaxTtlCache(std::int32_t maxTtlCache);
  static void setMinTtlCache(std::int32_t minTtlCache);
  /// The empty text stands for `HTTP`.
  static void setSchemaType(std::string_view schemaType);
  static void setPreloadDomains(const Hosts& hosts);
  static void setPreloadDomains(std::string_view type, const Hosts& hosts);

  // Second names of the setters above.
  static void setCacheEnable(bool enable) { setEnableCache(enable); }
  static void setSchedulePrefetchEnable(bool enable) { setEnableSchedulePrefetch(enable); }
  static void setSpeedTestEnable(bool enable) { setEnableSpeedTest(enable); }
  static void setShortEnable(bool enable) { setEnableShort(enable); }
  static void setIpv6Enable(bool enable) { setEnableIPv6(enable); }
  static void setMaxCacheTTL(std::int32_t maxCacheTTL) { setMaxTtlCache(maxCacheTTL); }
  static void setScheme(std::int32_t scheme) { setSchemaType(scheme == 1 ? HTTPS : HTTP); }

  /// The empty text when there is no report.
  static std::string getRequestReportInfo();
  static Text getAccessKeySecret();
  static Text getAccessKeyId();
  static Text getAccountId();
  static Text getSchemaType();
  static bool isEnableSpeedTest();
  static bool ispEnable();
  static bool getEnableCache();
  static bool iSEnableShort();
  static bool isEnableIPv6();
  static bool isEnableSchedulePrefetch();
  static std::int32_t getMaxNegativeCache();
  static std::int32_t getMaxTtlCache();
  static std::int32_t getMinTtlCache();
  static std::int32_t getSpeedPort();

  static Addresses getIpsByCacheWithDomain(std::string_view host, bool expiredIPEnabled);
  static Addresses getIpv4ByCacheWithDomain(std::string_view host, bool expiredIPEnabled);
  static Addresses getIpv6ByCacheWithDomain(std::string_view host, bool expiredIPEnabled);

  /// Logs a native failure and gives none.
  static Addresses getIPsV4ByHost(std::string_view hostName);
  static Addresses getIPsV6ByHost(std::string_view hostName);
  static Addresses getIpsByHost(std::string_view hostName);
  static Text getIPV4ByHost(std::string_view hostName);
  static Text getIPV6ByHost(std::string_view hostName);

  static std::optional<DomainInfo> getIPV4DInfoByUrl(std::string_view url);
  static std::optional<DomainInfo> getIPV6DInfoByUrl(std::string_view url);
  /// Both log a malformed reply and give the records before the fault.
  static DomainInfos getIPsV4DInfoByUrl(std::string_view url);
  static DomainInfos getIPsV6DInfoByUrl(std::string_view url);

  /// Takes members of any kind, as text.
  static DomainInfo GetDomainInfoByJObject(const Orvalis::json::Object& data);
};

}  // namespace Alibaba::pdns::Android
