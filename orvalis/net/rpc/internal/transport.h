#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/bytes.h"
#include "orvalis/net/rpc/packet/internal/reply.h"
#include "orvalis/net/rpc/packet/net_pack.h"
#include "orvalis/net/rpc/timeout.h"

namespace Orvalis::RPC {

/// Carries calls to one server. Any number may run at once, from any thread, and on after the transport has ended.
class ORVALIS_API RPCTransport {
 public:
  static constexpr std::uint32_t Compress_Flag = Net::kCompressFlag;
  static constexpr std::uint32_t ReLogin_Flag = Net::kReLoginFlag;

  virtual ~RPCTransport() = default;

  /// Post JSON text, or bytes, to a path on the server and give the reply's body.
  virtual Task<Bytes> Call(std::string path, std::string payload, std::int32_t timeoutMs = kNoTimeout) = 0;
  virtual Task<Bytes> Call(std::string path, Bytes payload, std::int32_t timeoutMs = kNoTimeout) = 0;

  virtual std::string GetServerAddress() const = 0;

  /// Posts the packet to "client_rpc" and gives the `_Decompress` of the reply.
  Task<std::optional<NetPack>> CallRpc(NetPack packet, std::int32_t timeoutMs = kNoTimeout);

  /// None, after an error on the console, if the player must log in again. Throws `io::CompressionError`.
  static std::optional<NetPack> _Decompress(Bytes reply);
};

}  // namespace Orvalis::RPC
