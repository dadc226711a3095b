#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/net/base/ip_port.h"

namespace Orvalis::Utils {

class ORVALIS_API IPUtil {
 public:
  /// Reads "ip:port". Any other text, an IPv6 address too, gives no address.
  static IPPort ParseToIP_Port(std::string_view data);

  /// The host's first IPv4 address, or the empty text. Blocks until the system's resolver has answered, and throws
  /// `http::TransportError` for an unknown name.
  static std::string GetHostAddresses(std::string hostNameOrAddress);
};

}  // namespace Orvalis::Utils
