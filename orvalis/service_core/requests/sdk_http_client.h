#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/net/rpc/rpc_client.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/service_core/requests/http_result.h"

namespace Orvalis::Services::Core {

/// Holds the one RPC client that reaches the backend, and makes JSON calls on it whose every outcome is a value. Safe
/// from any thread; a call runs on after this has ended.
class ORVALIS_API OrvalisSdkHttpClient {
 public:
  template <class E>
  using HttpError = Core::HttpError<E>;

  // The error codes that are made here. Any other is the server's, and 0 if its error body names none.
  static constexpr std::int32_t kUnexpectedError = 10003;
  static constexpr std::int32_t kNetworkUnavailable = 10005;
  static constexpr std::int32_t kTimeout = 10006;
  static constexpr std::int32_t kServiceUnavailable = 10007;

  static constexpr TimeSpan kDefaultTtl = TimeSpan::FromSeconds(15);

  /// Only the scheme and the host of `endpoint` count, not its port or path; a port or a path other than "/" is named
  /// in a warning on the console. Throws `FormatError` unless it is an absolute URL.
  OrvalisSdkHttpClient(std::string_view endpoint, bool enableCustomDNSResolver,
                       RPC::RPCClient::CertificateValidationPolicy policy);

  /// Its `AsHttpClient()` is the HTTP client that the whole library shares.
  const RPC::RPCClient& Client() const { return client_; }

  /// Posts `args` to `path`, whose first character is taken to be a slash. A blank or null reply is a default `T`. The
  /// shared client's time-out applies besides `ttl`. A failed call keeps its failure in `Exception`, with the server's
  /// reply or the transport's cause, unless there was no network to send it on.
  template <class T, class E = std::int32_t, class Args>
  Task<HttpResult<T, E>> Post(std::string path, Args args, TimeSpan ttl = kDefaultTtl) const {
    return Send<T, E>(client_, std::move(path), std::move(args), ttl);
  }

  template <class T, class E = std::int32_t, class Args>
  Task<HttpResult<T, E>> CallFunction(const std::string& name, Args args) const {
    return Post<T, E>("/functions/" + name, std::move(args));
  }

  /// The error body of a refused call. One that cannot be read is logged, and gives `kUnexpectedError`.
  template <class E = std::int32_t>
  static HttpError<E> HandleWebException(const RPC::RPCHttpRequestException& e) {
    try {
      if (auto body = json::Read<HttpError<E>>(e.Data())) return *std::move(body);
      throw json::ShapeError("The error reply has no body.");
    } catch (const json::Error& error) {
      console::Exception(error);
      return {.errorCode = static_cast<E>(kUnexpectedError), .message = "unexpected error"};
    }
  }

 private:
  template <class T, class E, class Args>
  static Task<HttpResult<T, E>> Send(RPC::RPCClient client, std::string path, Args args, TimeSpan ttl) {
    if (!device::IsNetworkReachable()) co_return {.ErrorCode = static_cast<E>(kNetworkUnavailable)};
    try {
      std::optional<T> reply = co_await client.CallRpc<T>(ApiPathOf(path), std::move(args), ttl);
      co_return {.Ok = true, .Data = std::move(reply).value_or(T())};
    } catch (const RPC::RPCHttpRequestException& refusal) {
      const bool isUnavailable = refusal.StatusCode() == 503;
      co_return {
          .ErrorCode = isUnavailable ? static_cast<E>(kServiceUnavailable) : HandleWebException<E>(refusal).errorCode,
          .Exception = std::current_exception()};
    } catch (const CancelledError&) {
      co_return {.ErrorCode = static_cast<E>(kTimeout), .Exception = std::current_exception()};
    } catch (...) {
      console::Error("SdkClient.Post(): " + MessageOf(std::current_exception()));
      co_return {.ErrorCode = static_cast<E>(kUnexpectedError), .Exception = std::current_exception()};
    }
  }

  static std::string ApiPathOf(const std::string& path);

  RPC::RPCClient client_;
};

}  // namespace Orvalis::Services::Core
