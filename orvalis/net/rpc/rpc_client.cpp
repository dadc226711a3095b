/*
 * Sends binary and JSON calls through a transport that may still be under construction. A call
 * copies the shared transport task under the lock, awaits it outside, and fails if it yields null.
 * The coroutines are static or free functions that hold what they need by value, so a call can
 * outlive the client that began it. `Header` replaces the shared task by one that also waits for
 * the header, which puts later calls behind it.
 */
#include "orvalis/net/rpc/rpc_client.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <mutex>

#include "orvalis/base/async/runtime.h"
#include "orvalis/net/rpc/internal/http_transport.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::RPC {
namespace {

using ParseParam = RPCClient::ParseParam;
using PendingTransport = RPCClient::PendingTransport;
using PendingReply = Task<std::optional<NetPack>>;

// The header's 7 bytes come on top, so a request asks for 135 at the start.
constexpr std::uint16_t kRequestBodyCapacity = 128;

RPCTransport& Require(const std::shared_ptr<RPCTransport>& transport) {
  if (!transport) throw InvalidOperationError("The RPC client has no server address.");
  return *transport;
}

std::int32_t JsonTimeoutMs(TimeSpan timeout) {
  // Five seconds give 4999. Clamping in 64 bits before the cast turns a span beyond some 24.8 days
  // into the largest `int32_t` instead of letting it wrap, and `kNoTimeout` is the lower bound.
  const std::int64_t milliseconds = timeout.Ticks() / TimeSpan::kTicksPerMillisecond - 1;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(milliseconds, kNoTimeout, std::numeric_limits<std::int32_t>::max()));
}

Task<std::optional<std::string>> AddressOf(PendingTransport pending) {
  const auto transport = co_await std::move(pending).Anywhere();
  co_return transport ? std::optional(transport->GetServerAddress()) : std::nullopt;
}

Task<> AddHeader(PendingTransport pending, std::string name, std::string value) {
  const auto transport = std::dynamic_pointer_cast<HttpRPCTransport>(co_await std::move(pending).Anywhere());
  if (!transport) throw NotSupportedError("setting header not supported");
  transport->AddHeader(name, value);
}

/// Holds `pending` back until `step` is over, with either outcome.
PendingTransport After(Task<> step, PendingTransport pending) {
  try {
    co_await std::move(step).Anywhere();
  } catch (...) {  // NOLINT(bugprone-empty-catch): the error sink has it, and calls go on regardless
  }
  co_return co_await std::move(pending).Anywhere();
}

PendingReply CallBinary(PendingTransport pending, OperationId operation, ParseParam write, std::int32_t timeoutMs) {
  NetPack request(kRequestBodyCapacity);
  // An operation id out of range throws here, before `write` has run.
  request.SetOpCode(operation.OpCode());
  if (write) std::exchange(write, nullptr)(request);  // What it captured ends here, on the caller's thread.

  const auto transport = co_await std::move(pending).Anywhere();
  co_return co_await Require(transport).CallRpc(std::move(request), timeoutMs).Anywhere();
}

// Covers the whole call, from a missing server to a time-out. The caller gets none, just as when
// the player must log in again, so the result alone does not tell the two apart.
PendingReply IgnoreError(PendingReply call) {
  try {
    co_return co_await std::move(call).Anywhere();
  } catch (...) {
    console::Error("rpc error: " + Describe(std::current_exception()));
  }
  co_return std::nullopt;
}

Task<> Deliver(PendingReply call, ParseParam onReply) {
  // Without `Anywhere()` the wait returns to the context that `CallRpc` posted this to, where
  // `onReply` has to run. It needs no `try`, since `CallRpcIgnoreError` has already turned a
  // failure into none, and then `onReply` is not called at all.
  std::optional<NetPack> reply = co_await std::move(call);
  try {
    if (reply && onReply) onReply(*reply);
  } catch (...) {
    console::Error("rpc callback error: " + Describe(std::current_exception()));
  }
}

}  // namespace

std::uint16_t OperationId::OpCode() const {
  // The constructor leaves `opCode_` unset for a number such as 70000 or -1, so the error appears
  // at first use.
  if (!opCode_) throw ArgumentOutOfRangeError("An operation id must lie between 0 and 65535.");
  return *opCode_;
}

// Copies of a client point to one such object, so a header set through one applies to all.
struct RPCClient::Shared {
  explicit Shared(PendingTransport transport) : Transport(std::move(transport)) {}

  // Guards `Transport`, and is held to read or replace the task, not while blocking on it.
  std::mutex Mutex;
  PendingTransport Transport;
};

RPCClient::RPCClient(PendingTransport transport) : shared_(std::make_shared<Shared>(std::move(transport))) {}

PendingTransport RPCClient::Transport() const {
  const std::scoped_lock lock(shared_->Mutex);
  return shared_->Transport;
}

std::optional<http::Endpoint> RPCClient::GlobalProxy() { return HttpRPCTransport::GlobalProxy(); }

void RPCClient::SetGlobalProxy(std::optional<http::Endpoint> proxy) {
  HttpRPCTransport::SetGlobalProxy(std::move(proxy));
}

bool RPCClient::IsReady() const {
  const PendingTransport pending = Transport();
  // The order matters: `Wait` would block before the task is done and throw if it had failed. A
  // null transport counts as not ready.
  return pending.IsDone() && !pending.Failure() && pending.Wait();
}

std::shared_ptr<http::Client> RPCClient::AsHttpClient() const {
  const auto transport = std::dynamic_pointer_cast<HttpRPCTransport>(Transport().Wait());
  if (!transport) throw InvalidOperationError("The RPC client has no HTTP transport.");
  return transport->InternalClient();
}

Task<std::optional<std::string>> RPCClient::GetServerAddress() const { return AddressOf(Transport()); }

void RPCClient::Header(std::string name, std::string value) const {
  const Task<> added = AddHeader(Transport(), std::move(name), std::move(value));
  added.Forget();
  if (added.IsDone()) return;
  // The waiters of one task go on side by side, so a call that waited for the same transport could overtake the header.
  const std::scoped_lock lock(shared_->Mutex);
  // Wraps the task as it stands now, not the one read above, so a header set by another thread in
  // between keeps its place in the chain.
  shared_->Transport = After(added, shared_->Transport);
}

PendingReply RPCClient::CallRpc(OperationId operation, ParseParam write, std::int32_t timeoutMs) const {
  return CallBinary(Transport(), operation, std::move(write), timeoutMs);
}

PendingReply RPCClient::CallRpcIgnoreError(OperationId operation, ParseParam write) const {
  return IgnoreError(CallRpc(operation, std::move(write)));
}

void RPCClient::CallRpc(OperationId operation, ParseParam write, ParseParam onReply) const {
  // Through the queue, since a quick reply would otherwise reach `onReply` before this call has returned.
  auto deliver = [call = CallRpcIgnoreError(operation, std::move(write)), onReply = std::move(onReply)]() mutable {
    Deliver(std::move(call), std::move(onReply)).Forget();
  };
  // The request is already written by now; only the delivery goes through the queue.
  Runtime::Current().Post(CurrentContext(), std::move(deliver));
}

Task<Bytes> RPCClient::PostJson(PendingTransport pending, std::string api, std::string body, TimeSpan timeout) {
  const auto transport = co_await std::move(pending).Anywhere();
  co_return co_await Require(transport).Call(std::move(api), std::move(body), JsonTimeoutMs(timeout)).Anywhere();
}

}  // namespace Orvalis::RPC
