#pragma once

#include <cstdint>

#include "orvalis/net/base/ip_port.h"

namespace Orvalis::Net::Http {

/// The settings of all agents. Safe from any thread. An agent keeps the time-out and the proxy that it was built with.
class AsyncHttpAgentConfig {
 public:
  /// For one request, up to the last byte of its reply; 10000 at first. Below 1 there is no limit.
  static std::int32_t TimeOutMilliseconds();
  static void SetTimeOutMilliseconds(std::int32_t milliseconds);

  /// How many 308 redirects one call follows; 20 at first.
  static std::uint8_t _308RedirctiveCount();
  static void Set308RedirctiveCount(std::uint8_t count);

  /// An HTTP proxy for every host, local ones too; none at first.
  static Utils::IPPort ProxySetting();
  static void SetProxySetting(Utils::IPPort proxy);

  /// Only kept: agents always validate certificates in the standard way.
  static bool CustomCertificateValidation();
  static void SetCustomCertificateValidation(bool custom);
};

}  // namespace Orvalis::Net::Http
