#include "orvalis/net/base/address/ip_util.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "orvalis/base/http/network.h"
#include "orvalis/base/text/number.h"
#include "orvalis/base/text/strings.h"

namespace Orvalis::Utils {

IPPort IPUtil::ParseToIP_Port(std::string_view data) {
  const std::vector<std::string> pieces = text::Split(data, ':');
  if (pieces.size() != 2) return {};
  const std::optional<std::uint16_t> port = text::ParseNumber<std::uint16_t>(pieces[1]);
  return port ? IPPort{pieces[0], *port} : IPPort();
}

std::string IPUtil::GetHostAddresses(std::string hostNameOrAddress) {
  for (const http::IpAddress& address : http::ResolveHost(std::move(hostNameOrAddress)).Wait()) {
    if (address.IsV4()) return address.ToString();
  }
  return {};
}

}  // namespace Orvalis::Utils
