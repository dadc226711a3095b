#pragma once

#include <memory>
#include <string>

#include "sandbox/server/server.h"

namespace Orvalis::sandbox {

/// Tells where a game's servers are, over HTTP or HTTPS: "/addr?game=demo&svr=sdk" gets "ip:port", or 404 if that is
/// not listed. To make a look-up go wrong, use the base's `Once` with `kPath`.
class AddressService : public Server {
 public:
  static constexpr const char* kPath = "/addr";

  AddressService();
  explicit AddressService(const Identity& certificate);

  /// `address` is sent as it is. Without a `role` it answers the look-ups that name none.
  void List(const std::string& game, std::string address, const std::string& role = "");

 private:
  struct Listing;

  void Route();

  std::shared_ptr<Listing> listing_;  // Shared with the route, which outlives this part of the object.
};

}  // namespace Orvalis::sandbox
