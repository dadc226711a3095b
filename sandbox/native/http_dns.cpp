#include "sandbox/native/http_dns.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "orvalis/base/http/address.h"
#include "orvalis/base/http/uri.h"
#include "orvalis/base/json/print.h"
#include "orvalis/base/text/strings.h"

namespace Orvalis::sandbox {
namespace {

enum class Family { V4, V6, Both };

bool Covers(Family family, const std::string& address) {
  return family != (text::Contains(address, ":") ? Family::V4 : Family::V6);
}

/// Keeps what `setter` is given, which must be a `T`, for `getter`.
template <class T>
void DefineSetting(NativeObject& wrapper, const std::string& setter, const std::string& getter, T initial) {
  wrapper.SetField(setter, std::move(initial));
  wrapper.Define(setter, [&wrapper, setter](T value) { wrapper.SetField(setter, std::move(value)); });
  if (!getter.empty()) wrapper.Define(getter, [&wrapper, setter] { return wrapper.Field(setter); });
}

}  // namespace

class HttpDns::Table {
 public:
  void Set(const std::string& host, std::vector<std::string> addresses) {
    const std::scoped_lock lock(mutex_);
    hosts_[host] = std::move(addresses);
  }

  std::vector<std::string> LookUp(const std::string& host, Family family) {
    const std::scoped_lock lock(mutex_);
    cached_.insert(host);
    std::vector<std::string> addresses = hosts_[host];
    std::erase_if(addresses, [&](const std::string& address) { return !Covers(family, address); });
    return addresses;
  }

  json::Array RecordsFor(const std::string& url, Family family) {
    const std::string host = http::Uri::Parse(url).Host();
    json::Array records;
    for (const std::string& address : LookUp(host, family)) {
      records.emplace_back(json::Object{{"id", records.size()},
                                        {"url", text::Replace(url, host, http::Bracketed(address))},
                                        {"host", host},
                                        {"data", address},
                                        {"startTime", 0},
                                        {"stopTime", 0},
                                        {"code", 200}});
    }
    return records;
  }

  void Preload(const std::string& hosts) {
    const std::scoped_lock lock(mutex_);
    for (std::string& host : text::Split(hosts, ';')) cached_.insert(std::move(host));
  }

  std::set<std::string> Cached() const {
    const std::scoped_lock lock(mutex_);
    return cached_;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<std::string>> hosts_;
  std::set<std::string> cached_;
};

HttpDns::HttpDns(NativeSide& side, std::int32_t apiLevel)
    : wrapper_(side.Class(kClassName)), table_(std::make_shared<Table>()) {
  side.Class("android.os.Build$VERSION").SetField("SDK_INT", apiLevel);
  DefineSettings();
  DefineLookUps();
}

void HttpDns::List(const std::string& host, std::vector<std::string> addresses) {
  table_->Set(host, std::move(addresses));
}

void HttpDns::DefineSettings() {
  DefineSetting<std::string>(wrapper_, "setAccessKeyId", "getAccessKeyId", "");
  DefineSetting<std::string>(wrapper_, "setAccessKeySecret", "getAccessKeySecret", "");
  DefineSetting<std::string>(wrapper_, "setSchemaType", "getSchemaType", "http");
  DefineSetting(wrapper_, "setEnableCache", "getEnableCache", false);
  DefineSetting(wrapper_, "setEnableSchedulePrefetch", "isEnableSchedulePrefetch", false);
  DefineSetting(wrapper_, "setEnableSpeedTest", "isEnableSpeedTest", false);
  DefineSetting(wrapper_, "setEnableShort", "iSEnableShort", false);
  DefineSetting(wrapper_, "setEnableIPv6", "isEnableIPv6", false);
  DefineSetting(wrapper_, "setEnableLogger", "", false);
  DefineSetting(wrapper_, "setIspEnable", "ispEnable", false);
  DefineSetting(wrapper_, "setMaxCacheSize", "", 0);
  DefineSetting(wrapper_, "setSpeedPort", "getSpeedPort", 0);
  DefineSetting(wrapper_, "setMaxNegativeCache", "getMaxNegativeCache", 0);
  DefineSetting(wrapper_, "setMaxTtlCache", "getMaxTtlCache", 0);
  DefineSetting(wrapper_, "setMinTtlCache", "getMinTtlCache", 0);
  wrapper_.Answer("getAccountId", "sandbox");
}

void HttpDns::DefineLookUps() {
  const auto all = [table = table_](Family family) {
    return [=](const std::string& host) { return text::Join(table->LookUp(host, family), ";"); };
  };
  const auto cached = [table = table_, all](Family family) {
    return [=](const std::string& host, bool) { return table->Cached().contains(host) ? all(family)(host) : ""; };
  };
  const auto first = [all](Family family) {
    return [=](const std::string& host) { return text::Split(all(family)(host), ';').front(); };
  };
  const auto records = [table = table_](Family family) {
    return [=](const std::string& url) { return json::Print(table->RecordsFor(url, family)); };
  };
  const auto firstRecord = [table = table_](Family family) {
    return [=](const std::string& url) {
      const json::Array found = table->RecordsFor(url, family);
      return found.empty() ? "" : json::Print(found.front());
    };
  };

  wrapper_.Define("getIPsV4ByHost", all(Family::V4))
      .Define("getIPsV6ByHost", all(Family::V6))
      .Define("getIpsByHost", all(Family::Both))
      .Define("getIpv4ByCacheWithDomain", cached(Family::V4))
      .Define("getIpv6ByCacheWithDomain", cached(Family::V6))
      .Define("getIpsByCacheWithDomain", cached(Family::Both))
      .Define("getIPV4ByHost", first(Family::V4))
      .Define("getIPV6ByHost", first(Family::V6))
      .Define("getIPsV4DInfoByUrl", records(Family::V4))
      .Define("getIPsV6DInfoByUrl", records(Family::V6))
      .Define("getIPV4DInfoByUrl", firstRecord(Family::V4))
      .Define("getIPV6DInfoByUrl", firstRecord(Family::V6))
      .Define("preLoadDomains", [table = table_](const std::string& hosts) { table->Preload(hosts); })
      .Define("preLoadDomains",
              [table = table_](const std::string&, const std::string& hosts) { table->Preload(hosts); })
      .Define("getRequestReportInfo", [table = table_] { return text::Join(table->Cached(), ";"); });
}

}  // namespace Orvalis::sandbox
