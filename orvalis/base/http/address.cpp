#include "orvalis/base/http/address.h"

#include <arpa/inet.h>

#include <array>

namespace Orvalis::http {

std::optional<IpAddress> IpAddress::TryParse(std::string_view text) {
  const int family = text.find(':') == std::string_view::npos ? AF_INET : AF_INET6;
  if (family == AF_INET6 && text.starts_with('[') && text.ends_with(']')) text = text.substr(1, text.size() - 2);

  in6_addr binary{};
  if (text.find('\0') != std::string_view::npos || inet_pton(family, std::string(text).c_str(), &binary) != 1) {
    return std::nullopt;
  }
  std::array<char, INET6_ADDRSTRLEN> canonical{};
  return IpAddress(inet_ntop(family, &binary, canonical.data(), canonical.size()));
}

std::string Endpoint::ToString() const { return Bracketed(Host) + ':' + std::to_string(Port); }

std::string Bracketed(const std::string& host) { return host.find(':') == std::string::npos ? host : '[' + host + ']'; }

}  // namespace Orvalis::http
