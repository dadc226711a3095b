#include "orvalis/net/rpc/dns/android_alipdns_helper.h"

#include <atomic>
#include <mutex>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/json/parse.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/native/attach.h"
#include "orvalis/platform/native/object.h"

namespace Alibaba::pdns::Android {
namespace {

using namespace Orvalis;
using Helper = AndroidAlipdnsHelper;

constexpr std::string_view kWrapperClass = "com.orvalis.sdk.wrapper.AlipdnsWrapper";
constexpr std::int32_t kFirstSupportedApiLevel = 26;

struct Bridge {
  std::atomic<int> MainThreadId = -1;
  std::mutex Mutex;  // Guards what follows.
  native::Class Wrapper;
};

Bridge& TheBridge() { return Runtime::Current().Slot<Bridge>(); }

/// Keeps the thread attached while the result lives.
auto Attach() {
  return ScopeExit([attached = Helper::TryAttachToJvm()] {
    if (attached) native::DetachThread();
  });
}

/// Empty while the class is missing; the next call then looks again.
native::Class getAliDnsWrapper() {
  Bridge& bridge = TheBridge();
  try {
    const std::scoped_lock lock(bridge.Mutex);
    if (!bridge.Wrapper) bridge.Wrapper = native::Class::Find(kWrapperClass);
    return bridge.Wrapper;
  } catch (const native::Failure& failure) {
    console::Exception(failure);
    return {};
  }
}

template <class Result = void>
Result Call(std::string_view method, const auto&... args) {
  const auto attached = Attach();
  const native::Class wrapper = getAliDnsWrapper();
  return wrapper ? wrapper.CallStatic<Result>(method, args...) : Result();
}

Helper::Addresses CallForAddresses(std::string_view method, const auto&... args) {
  const auto attached = Attach();
  const native::Class wrapper = getAliDnsWrapper();
  if (!wrapper) return std::nullopt;
  std::vector<std::string> addresses = text::Split(wrapper.CallStatic<std::string>(method, args...), ';');
  std::erase(addresses, "");
  return addresses;
}

std::optional<DomainInfo> CallForRecord(std::string_view method, std::string_view url) {
  const auto reply = Call<std::string>(method, url);
  if (reply.empty()) return std::nullopt;
  return Helper::GetDomainInfoByJObject(json::Parse(reply).AsObject());
}

Helper::DomainInfos CallForRecords(std::string_view method, std::string_view url) {
  const auto reply = Call<std::string>(method, url);
  if (reply.empty()) return std::nullopt;
  std::vector<DomainInfo> records;
  try {
    const json::Value items = json::Parse(reply);
    for (const json::Value& item : items.AsArray()) records.push_back(Helper::GetDomainInfoByJObject(item.AsObject()));
  } catch (const json::Error& failure) {
    console::Exception(failure);
  }
  return records;
}

}  // namespace

void Helper::SetMainThreadId(int threadId) { TheBridge().MainThreadId = threadId; }
void Helper::InitMainThread() { SetMainThreadId(CurrentThreadId()); }
bool Helper::TryAttachToJvm() { return CurrentThreadId() != TheBridge().MainThreadId && native::AttachThread(); }

bool Helper::IsOsVersionSupported() {
  try {
    const auto attached = Attach();
    const auto version = native::Class::Require("android.os.Build$VERSION");
    return version.GetStatic<std::int32_t>("SDK_INT") >= kFirstSupportedApiLevel;
  } catch (const native::Failure&) {
    return false;
  }
}

void Helper::setAccountId(std::string_view) {
  const auto attached = Attach();
  if (!native::CurrentActivity()) console::Info("setAccountId: there is no current activity");
}

void Helper::setAccessKeyId(std::string_view accessKeyId) { Call("setAccessKeyId", accessKeyId); }
void Helper::setAccessKeySecret(std::string_view accessKeySecret) { Call("setAccessKeySecret", accessKeySecret); }
void Helper::setEnableCache(bool enableCache) { Call("setEnableCache", enableCache); }
void Helper::setEnableSchedulePrefetch(bool enableSchedulePrefetch) {
  Call("setEnableSchedulePrefetch", enableSchedulePrefetch);
}
void Helper::setEnableSpeedTest(bool enableSpeedTest) { Call("setEnableSpeedTest", enableSpeedTest); }
void Helper::setEnableShort(bool enableShort) { Call("setEnableShort", enableShort); }
void Helper::setEnableIPv6(bool enableIPv6) { Call("setEnableIPv6", enableIPv6); }
void Helper::setEnableLogger(bool enableLogger) { Call("setEnableLogger", enableLogger); }
void Helper::setIspEnable(bool enable) { Call("setIspEnable", enable); }
void Helper::setCacheCountLimit(std::int32_t cacheCountLimit) { Call("setMaxCacheSize", cacheCountLimit); }
void Helper::setSpeedPort(std::int32_t speedPort) { Call("setSpeedPort", speedPort); }
void Helper::setMaxNegativeCache(std::int32_t maxNegativeCache) { Call("setMaxNegativeCache", maxNegativeCache); }
void Helper::setMaxTtlCache(std::int32_t maxTtlCache) { Call("setMaxTtlCache", maxTtlCache); }
void Helper::setMinTtlCache(std::int32_t minTtlCache) { Call("setMinTtlCache", minTtlCache); }
void Helper::setSchemaType(std::string_view schemaType) {
  Call("setSchemaType", schemaType.empty() ? HTTP : schemaType);
}
void Helper::setPreloadDomains(const Hosts& hosts) { Call("preLoadDomains", text::Join(hosts, ";")); }
void Helper::setPreloadDomains(std::string_view type, const Hosts& hosts) {
  Call("preLoadDomains", type, text::Join(hosts, ";"));
}

std::string Helper::getRequestReportInfo() { return Call<std::string>("getRequestReportInfo"); }
Helper::Text Helper::getAccessKeySecret() { return Call<Text>("getAccessKeySecret"); }
Helper::Text Helper::getAccessKeyId() { return Call<Text>("getAccessKeyId"); }
Helper::Text Helper::getAccountId() { return Call<Text>("getAccountId"); }
Helper::Text Helper::getSchemaType() { return Call<Text>("getSchemaType"); }
bool Helper::isEnableSpeedTest() { return Call<bool>("isEnableSpeedTest"); }
bool Helper::ispEnable() { return Call<bool>("ispEnable"); }
bool Helper::getEnableCache() { return Call<bool>("getEnableCache"); }
bool Helper::iSEnableShort() { return Call<bool>("iSEnableShort"); }
bool Helper::isEnableIPv6() { return Call<bool>("isEnableIPv6"); }
bool Helper::isEnableSchedulePrefetch() { return Call<bool>("isEnableSchedulePrefetch"); }
std::int32_t Helper::getMaxNegativeCache() { return Call<std::int32_t>("getMaxNegativeCache"); }
std::int32_t Helper::getMaxTtlCache() { return Call<std::int32_t>("getMaxTtlCache"); }
std::int32_t Helper::getMinTtlCache() { return Call<std::int32_t>("getMinTtlCache"); }
std::int32_t Helper::getSpeedPort() { return Call<std::int32_t>("getSpeedPort"); }

Helper::Addresses Helper::getIpsByCacheWithDomain(std::string_view host, bool expiredIPEnabled) {
  return CallForAddresses("getIpsByCacheWithDomain", host, expiredIPEnabled);
}

Helper::Addresses Helper::getIpv4ByCacheWithDomain(std::string_view host, bool expiredIPEnabled) {
  return CallForAddresses("getIpv4ByCacheWithDomain", host, expiredIPEnabled);
}

Helper::Addresses Helper::getIpv6ByCacheWithDomain(std::string_view host, bool expiredIPEnabled) {
  return CallForAddresses("getIpv6ByCacheWithDomain", host, expiredIPEnabled);
}

Helper::Addresses Helper::getIPsV4ByHost(std::string_view hostName) {
  try {
    return CallForAddresses("getIPsV4ByHost", hostName);
  } catch (const native::Failure& failure) {
    console::Exception(failure);
    return std::nullopt;
  }
}

Helper::Addresses Helper::getIPsV6ByHost(std::string_view hostName) {
  return CallForAddresses("getIPsV6ByHost", hostName);
}
Helper::Addresses Helper::getIpsByHost(std::string_view hostName) { return CallForAddresses("getIpsByHost", hostName); }
Helper::Text Helper::getIPV4ByHost(std::string_view hostName) { return Call<Text>("getIPV4ByHost", hostName); }
Helper::Text Helper::getIPV6ByHost(std::string_view hostName) { return Call<Text>("getIPV6ByHost", hostName); }

std::optional<DomainInfo> Helper::getIPV4DInfoByUrl(std::string_view url) {
  return CallForRecord("getIPV4DInfoByUrl", url);
}
std::optional<DomainInfo> Helper::getIPV6DInfoByUrl(std::string_view url) {
  return CallForRecord("getIPV6DInfoByUrl", url);
}
Helper::DomainInfos Helper::getIPsV4DInfoByUrl(std::string_view url) {
  return CallForRecords("getIPsV4DInfoByUrl", url);
}
Helper::DomainInfos Helper::getIPsV6DInfoByUrl(std::string_view url) {
  return CallForRecords("getIPsV6DInfoByUrl", url);
}

DomainInfo Helper::GetDomainInfoByJObject(const json::Object& data) {
  const auto member = [&](std::string_view name) -> Text {
    const json::Value* value = data.Find(name);
    return value ? Text(value->Text()) : std::nullopt;
  };
  return {.id = member("id"),
          .url = member("url"),
          .host = member("host"),
          .data = member("data"),
          .startTime = member("startTime"),
          .stopTime = member("stopTime"),
          .code = member("code")};
}

}  // namespace Alibaba::pdns::Android
