#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/bytes.h"
#include "orvalis/net/rpc/packet/net_data.h"

namespace Orvalis::Net {

/// Appends a request's fields to its packet; may be empty for a request without any.
using BodyWriter = std::function<void(NetData::INetPack&)>;

/// A reply packet, ready to read at its first field. None for a failure status, an empty reply or "log in again".
using RpcReply = std::optional<NetData::INetPack>;

/// Whether a call's request or reply holds a secret. A secret call to a plain-HTTP server fails with an
/// error caused by `http::InsecureTransportError`, and nothing is sent, unless the build allows that.
enum class ORVALIS_API Secrecy { Open, Secret };

namespace Http {

/// The way to one server. It is called from any thread, for several requests at once.
class ORVALIS_API IAsyncHttpAgent {
 public:
  virtual ~IAsyncHttpAgent() = default;

  virtual std::string IP() const = 0;
  virtual std::uint16_t Port() const = 0;

  /// Both take an absolute URL, of any server, and give the reply's body, or none for a failure status. A time-out or a
  /// network failure fails the task. `extra` names the origin of a request that was redirected here, for the log.
  virtual Task<std::optional<Bytes>> PostAsync(std::string urlkey, Bytes data, std::string extra = {}) = 0;
  virtual Task<std::optional<Bytes>> GetAsync(std::string urlkey, std::string extra = {}) = 0;
};

/// An agent that also speaks in packets.
class ORVALIS_API IAsyncRpcHttpAgent : public virtual IAsyncHttpAgent {
 public:
  virtual Task<RpcReply> RpcPostAsync(std::string urlkey, Bytes data) = 0;
  virtual Task<RpcReply> RpcGetAsync(std::string urlkey) = 0;

  /// Posts a packet to the agent's own server. The writer has run when this returns; what it throws fails the task.
  virtual Task<RpcReply> CallRpc(std::uint16_t rpcId, BodyWriter writeNetPackAction,
                                 Secrecy secrecy = Secrecy::Open) = 0;
};

}  // namespace Http
}  // namespace Orvalis::Net
