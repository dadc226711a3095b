#include "orvalis/net/rpc/dns/safe_dns_resolver.h"

#include <exception>
#include <utility>

#include "orvalis/base/text/strings.h"
#include "orvalis/net/rpc/dns/alipdns_helper.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis {
namespace {

using Alibaba::pdns::AlipdnsHelper;

std::vector<http::IpAddress> AllOrNone(const std::vector<std::string>& entries) {
  std::vector<http::IpAddress> addresses;
  for (const std::string& entry : entries) {
    auto address = http::IpAddress::TryParse(entry);
    if (!address) return {};
    addresses.push_back(*std::move(address));
  }
  return addresses;
}

}  // namespace

Task<std::vector<http::IpAddress>> SafeDNSResolver::Resolve(std::string domain) {
  try {
    const auto entries = co_await AlipdnsHelper::getIPsV4ByHost(std::move(domain)).Anywhere();
    if (!entries || entries->empty()) co_return {};
    console::Info("Get ips:\n" + text::Join(*entries, ","));
    co_return AllOrNone(*entries);
  } catch (const std::exception&) {
    co_return {};
  }
}

bool SafeDNSResolver::IsOSSupported() { return AlipdnsHelper::IsSupportedPDNS(); }

}  // namespace Orvalis
