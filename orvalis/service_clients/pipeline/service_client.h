#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/http/client.h"
#include "orvalis/service_clients/pipeline/reply_reader.h"
#include "orvalis/service_clients/pipeline/reply_target.h"

namespace Orvalis::Services {

struct ClientRules;

/// The base of the clients of the backend's JSON services, in which an operation is one line:
///
///     Task<ExchangeReply> GiftCodeClient::ExchangeAsync(std::optional<ExchangeRequest> body, std::stop_token stop) {
///       return Post<ExchangeReply>("/v1/GiftCode/Exchange", body, stop);
///     }
///
/// Operations may be called from any thread, any number at once, and run on after their client has ended. One takes its
/// URL, body and headers before it returns, never throws, and completes on the pool unless nothing was sent. Its token
/// counts until the headers of the response have arrived.
///
/// Only the status 200 is a success. Any other, a reply that cannot be decoded, a missing network and a send that
/// fails, times out or is cancelled are each an `ApiException`. Other failures pass as they are: a bad URL, a record
/// that cannot be written, a body that breaks off, stalls or does not inflate, and `http::InsecureTransportError` for
/// a client whose rules say it carries secrets, or a request with a token, to a plain-HTTP address.
class ORVALIS_API ServiceClient {
 public:
  /// `httpClient` supplies the default headers, the time-out and, for an empty `baseUrl`, the origin. Throws
  /// `ArgumentError` if it is null.
  ServiceClient(std::string baseUrl, std::shared_ptr<http::Client> httpClient);
  virtual ~ServiceClient() = default;

  /// What stands before each operation's path; slashes at its end do not count.
  std::string BaseUrl() const;
  void SetBaseUrl(std::string baseUrl);

  /// Whether records of 800 UTF-16 units or more are sent gzipped. Off at first.
  bool EnableRequestCompression() const { return compressRequests_; }
  void SetEnableRequestCompression(bool enable) { compressRequests_ = enable; }

 protected:
  /// An operation's path and, if its 404 comes with an error body, the message for that. Both must be literals.
  struct Route {
    constexpr Route(const char* path, std::string_view notFoundMessage = {})
        : Path(path), NotFoundMessage(notFoundMessage) {}

    std::string_view Path;
    std::string_view NotFoundMessage;
  };

  ServiceClient(std::string baseUrl, std::shared_ptr<http::Client> httpClient, ClientRules rules);

  // With `Reply` left out, the request has no Accept header and the body of a 200 is not read.

  template <class Reply = void>
  Task<Reply> Get(Route route, std::stop_token stop) const {
    return Run<Reply>({http::Method::Get, route}, std::move(stop));
  }

  /// With an empty body.
  template <class Reply = void>
  Task<Reply> Put(Route route, std::stop_token stop) const {
    return Run<Reply>({http::Method::Put, route}, std::move(stop));
  }

  /// With an empty body.
  template <class Reply = void>
  Task<Reply> Post(Route route, std::stop_token stop) const {
    return Run<Reply>({http::Method::Post, route}, std::move(stop));
  }

  template <class Reply = void, class Record>
  Task<Reply> Post(Route route, const std::optional<Record>& record, std::stop_token stop) const {
    return Run<Reply>({http::Method::Post, route, &json::kType<Record>, record ? &*record : nullptr}, std::move(stop));
  }

  const std::shared_ptr<http::Client>& HttpClient() const { return http_; }
  const json::Settings& JsonSerializerSettings() const;

  /// Asked at the start of each operation. Override it to read bodies another way; the reader is an object of its own
  /// because the operation may outlive the client.
  virtual std::shared_ptr<const ReplyReader> Reader() const { return reader_; }

 private:
  struct Operation {
    http::Method Method;
    ServiceClient::Route Route;
    /// Null for an operation that takes no record.
    const json::Type* RecordType = nullptr;
    /// Null also for a missing one. Valid only until the operation first waits.
    const void* Record = nullptr;
  };

  template <class Reply>
  Task<Reply> Run(Operation operation, std::stop_token stop) const {
    if constexpr (std::is_void_v<Reply>) {
      co_await Start(operation, std::nullopt, std::move(stop)).Anywhere();
    } else {
      Reply reply{};
      co_await Start(operation, detail::ReplyTarget::For(reply), std::move(stop)).Anywhere();
      co_return reply;
    }
  }

  /// The last use of this client and of the record.
  Task<> Start(const Operation& operation, std::optional<detail::ReplyTarget> target, std::stop_token stop) const;
  std::string UrlOf(std::string_view path) const;
  void AttachRecord(const Operation& operation, http::Request& request) const;

  const std::shared_ptr<http::Client> http_;
  const std::shared_ptr<const ClientRules> rules_;
  const std::shared_ptr<const ReplyReader> reader_ = std::make_shared<ReplyReader>();
  std::atomic<bool> compressRequests_ = false;

  mutable std::mutex mutex_;  // Guards what follows.
  std::string baseUrl_;
};

}  // namespace Orvalis::Services
