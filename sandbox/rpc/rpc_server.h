#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/rpc/fields.h"
#include "sandbox/server/server.h"

namespace Orvalis::sandbox {

/// A binary call as it arrived. Read its fields with `Unpacker(call.Body)`.
struct RpcCall {
  std::uint8_t Type = 0;
  std::uint16_t OpCode = 0;
  std::uint32_t Index = 0;
  std::string Body;
};

/// What stands before a reply packet, or in its place.
enum class Prefix { None, Gzip, LogInAgain };

/// The answer to a call, which goes out under the call's opcode and index.
struct RpcReply {
  std::string Body;
  sandbox::Prefix Prefix = Prefix::None;
  std::uint8_t Type = 135;
};

/// A server of binary calls, over HTTP or HTTPS. An opcode without a handler gets 404. To stall, cut, redirect or fail
/// a call, use the base's `Once` with `kPath`.
///
///   RpcServer login;
///   login.OnCall(13, {Packer().I32(1).Text("127.0.0.1").U16(sdk.Port())});
///   login.Once(RpcServer::kPath, Reply{500});
class RpcServer : public Server {
 public:
  static constexpr const char* kPath = "/client_rpc";

  /// Runs like a `Server::Handler`.
  using CallHandler = std::function<RpcReply(const RpcCall&)>;

  RpcServer();
  explicit RpcServer(const Identity& certificate);

  /// The latest for an opcode wins.
  void OnCall(std::uint16_t opCode, CallHandler handler);
  void OnCall(std::uint16_t opCode, RpcReply reply);

  /// The calls so far, oldest first, also those that `Once` answered.
  std::vector<RpcCall> Calls() const;

 private:
  struct Handlers;

  void Route();

  std::shared_ptr<Handlers> handlers_;  // Shared with the route, which outlives this part of the object.
};

}  // namespace Orvalis::sandbox
