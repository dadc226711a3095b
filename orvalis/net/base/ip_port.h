#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvalis/base/api.h"

namespace Orvalis::Utils {

/// A server's host and port. The default value says that there is no address.
struct ORVALIS_API IPPort {
  std::optional<std::string> IP;
  std::uint16_t Port = 0;

  /// An empty host counts; only an absent one does not.
  bool IsFound() const { return IP || Port != 0; }
  /// Whether it names neither a host nor a port, which is how servers say "unknown".
  bool IsBlank() const { return Text() == ":0"; }

  /// "ip:port", which `IPUtil::ParseToIP_Port` reads.
  std::string Text() const { return IP.value_or("") + ":" + std::to_string(Port); }
  /// "(ip, port)", for logs.
  std::string ToString() const { return "(" + IP.value_or("") + ", " + std::to_string(Port) + ")"; }

  bool operator==(const IPPort&) const = default;
};

}  // namespace Orvalis::Utils
