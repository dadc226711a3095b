#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/http/address.h"
#include "orvalis/base/http/client.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/base/time/time_span.h"
#include "orvalis/net/rpc/certificate_policy.h"
#include "orvalis/net/rpc/http_request_exception.h"
#include "orvalis/net/rpc/packet/net_pack.h"
#include "orvalis/net/rpc/timeout.h"

namespace Orvalis::RPC {

class RPCTransport;

/// The operation of a binary call: a number, or a member of any enumeration.
class ORVALIS_API OperationId {
 public:
  OperationId(std::integral auto number) {
    if (std::in_range<std::uint16_t>(+number)) opCode_ = static_cast<std::uint16_t>(number);
  }
  template <class Enum>
    requires std::is_enum_v<Enum>
  OperationId(Enum member) : OperationId(static_cast<std::underlying_type_t<Enum>>(member)) {}

  /// Throws `ArgumentOutOfRangeError` unless it lies between 0 and 65535.
  std::uint16_t OpCode() const;

 private:
  std::optional<std::uint16_t> opCode_;
};

/// Makes binary and JSON calls to one server; rpc_client_builder.h tells how to get one.
///
/// Its transport may still be under construction, and then calls wait for it. If there turns out to be none they fail
/// with `InvalidOperationError`; otherwise a status outside 2xx fails with `RPCHttpRequestException`, an expired
/// time-out with `CancelledError`, and a network failure as the HTTP client does. Safe from any thread. Copies share
/// the transport, and calls run on after the last has ended.
class ORVALIS_API RPCClient : public CertificatePolicy {
 public:
  class Builder;
  ORVALIS_NESTED_ENUM(TransportType, std::int32_t, Http = 0, Https = 1);

  /// Writes the body of a request, or reads that of a reply.
  using ParseParam = std::function<void(NetPack&)>;
  /// Gives null when there is no server to reach.
  using PendingTransport = Task<std::shared_ptr<RPCTransport>>;

  explicit RPCClient(PendingTransport transport);
  explicit RPCClient(std::shared_ptr<RPCTransport> transport)
      : RPCClient(PendingTransport::Completed(std::move(transport))) {}

  /// For clients that are built afterwards without a proxy of their own.
  static std::optional<http::Endpoint> GlobalProxy();
  static void SetGlobalProxy(std::optional<http::Endpoint> proxy);

  /// Whether the transport exists by now.
  bool IsReady() const;

  /// Both block until the construction is over, which never needs the main thread, and throw what it failed with.
  void WaitTilReady() const { Transport().Wait(); }
  /// The client that carries the calls, the same each time. Throws `InvalidOperationError` without an HTTP transport.
  std::shared_ptr<http::Client> AsHttpClient() const;

  /// None without a transport.
  Task<std::optional<std::string>> GetServerAddress() const;

  /// Adds a default header as soon as the transport exists, and before any later call goes out. A failure goes to the
  /// runtime's error sink.
  void Header(std::string name, std::string value) const;

  /// A binary call. `write` has run by the time this returns. Gives none if the player must log in again.
  Task<std::optional<NetPack>> CallRpc(OperationId operation, ParseParam write,
                                       std::int32_t timeoutMs = kNoTimeout) const;

  /// The same, but a failure is logged and gives none.
  Task<std::optional<NetPack>> CallRpcIgnoreError(OperationId operation, ParseParam write) const;

  /// The same, with a reply going to `onReply`: on the main thread if the call was made there, else on the pool, and
  /// never inside this call. What it throws is logged.
  void CallRpc(OperationId operation, ParseParam write, ParseParam onReply) const;

  /// A JSON call to `api`, a path below the server's URL. Gives none for a blank or null reply, and fails with
  /// `json::Error` for one that is no `Reply`. It is cancelled 1 ms before `timeout`; less than 2 ms means no limit.
  template <class Reply, class Request>
  Task<std::optional<Reply>> CallRpc(std::string api, Request request, TimeSpan timeout = {}) const {
    return CallJson<Reply>(Transport(), std::move(api), std::move(request), timeout);
  }

 private:
  struct Shared;

  /// Completes once the transport exists and has the headers that were set so far.
  PendingTransport Transport() const;

  template <class Reply, class Request>
  static Task<std::optional<Reply>> CallJson(PendingTransport transport, std::string api, Request request,
                                             TimeSpan timeout) {
    const Bytes reply =
        co_await PostJson(std::move(transport), std::move(api), json::Write(request), timeout).Anywhere();
    co_return json::Read<Reply>(AsText(reply));
  }

  static Task<Bytes> PostJson(PendingTransport transport, std::string api, std::string body, TimeSpan timeout);

  std::shared_ptr<Shared> shared_;
};

}  // namespace Orvalis::RPC
