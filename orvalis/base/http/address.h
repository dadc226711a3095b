#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"

namespace Orvalis::http {

/// An IPv4 or IPv6 address.
class ORVALIS_API IpAddress {
 public:
  /// Reads four decimal numbers joined by dots, or an IPv6 address with or without brackets.
  static std::optional<IpAddress> TryParse(std::string_view text);

  bool IsV4() const { return text_.find(':') == std::string::npos; }
  /// The canonical form, without brackets.
  const std::string& ToString() const { return text_; }

  bool operator==(const IpAddress&) const = default;

 private:
  explicit IpAddress(std::string text) : text_(std::move(text)) {}

  std::string text_;
};

/// A host name or an address, without brackets, and a port.
struct ORVALIS_API Endpoint {
  std::string Host;
  std::uint16_t Port = 0;

  /// "host:port", with an IPv6 address in brackets.
  std::string ToString() const;

  auto operator<=>(const Endpoint&) const = default;
};

/// A host as a URL spells it: an IPv6 address gets brackets.
ORVALIS_API std::string Bracketed(const std::string& host);

}  // namespace Orvalis::http
