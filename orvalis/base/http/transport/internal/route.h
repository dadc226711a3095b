#pragma once

#include <optional>
#include <string>

#include "orvalis/base/http/address.h"
#include "orvalis/base/http/headers.h"
#include "orvalis/base/http/uri.h"

namespace Orvalis::http::transport {

struct Profile;

/// How one request reaches its server.
struct Route {
  /// Throws `FormatError` for a Host header that names no host.
  Route(const Uri& url, const Headers& headers, const Profile& profile);

  /// Takes the address chooser's answer.
  void Settle(const std::optional<IpAddress>& chosen);

  /// Whom the request is for: the name that the certificate must bear, and the URL's port.
  Endpoint Server;
  /// The URL with that name.
  std::string Url;
  /// Where the connection, or the proxy's tunnel, leads.
  Endpoint Target;
  /// The proxy's URL; empty for none.
  std::string Proxy;
  /// Whether the transfer is to give up if it needs a new connection, so that the address chooser can be asked.
  bool AsksForAddress = false;
  /// What the target's name stands for once the route is settled; empty leaves that to the system.
  std::string Address;
};

}  // namespace Orvalis::http::transport
