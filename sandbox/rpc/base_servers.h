#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "orvalis/base/time/clock.h"
#include "sandbox/rpc/address_service.h"
#include "sandbox/rpc/rpc_server.h"

namespace Orvalis::sandbox {

/// A game's base servers and their address service, over HTTP or HTTPS. They serve from construction and may be used
/// from any thread.
///
/// The address service lists all three, and the login server knows the other two but no file server. Each tells the
/// time, at "/timestamp" and by a call. The sdk server has no other operation until one is added with `OnCall`.
class BaseServers {
 public:
  /// A server as its clients are told of it. Over HTTPS they add 10000 to the port.
  struct Address {
    const char* Host;
    std::uint16_t Port;

    std::string Text() const { return Host + (":" + std::to_string(Port)); }
  };

  static constexpr Address kAddressService{"addr.orvalis.test", 7233};
  static constexpr Address kLogin{"login.orvalis.test", 7030};
  static constexpr Address kGateway{"gateway.orvalis.test", 7040};
  static constexpr Address kSdk{"sdk.orvalis.test", 7050};
  static constexpr const char* kTimePath = "/timestamp";

  /// With a `root`, they speak HTTPS under it. `clock` must outlive them.
  BaseServers(const Clock& clock, const std::string& game, const std::optional<Authority>& root = std::nullopt);

  /// A server's address as clients use it, over HTTPS with the added 10000, and the loopback port that answers there.
  struct Mapping {
    Address At;
    std::uint16_t LocalPort;
  };

  /// The address service first.
  std::vector<Mapping> Mappings() const;

  /// Makes the current runtime find the servers at their addresses, and trust the root alone if there is one. A new
  /// runtime needs it again.
  void Connect() const;

  /// Makes the gateway's identity check pass for this pair.
  void Admit(std::uint32_t accountId, std::uint32_t token);

  /// Plays the servers behind the two relays. `handler` gets the inner call; without one, the code is "not found".
  void OnRelayed(std::uint16_t opCode, RpcServer::CallHandler handler);

 private:
  RpcReply CheckIdentity(const RpcCall& call);
  RpcReply Relay(const RpcCall& call);

  const std::optional<Authority> root_;
  std::mutex mutex_;  // Guards the two tables.
  std::map<std::uint32_t, std::uint32_t> tokens_;
  std::map<std::uint16_t, RpcServer::CallHandler> relayed_;

 public:
  // Last, so that they end before what their handlers use.
  AddressService Addresses;
  RpcServer Login;
  RpcServer Gateway;
  RpcServer Sdk;
};

}  // namespace Orvalis::sandbox
