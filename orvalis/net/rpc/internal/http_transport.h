#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/http/client.h"
#include "orvalis/net/rpc/certificate_policy.h"
#include "orvalis/net/rpc/http_request_exception.h"
#include "orvalis/net/rpc/internal/transport.h"

namespace Orvalis::RPC {

/// Posts calls through one long-lived HTTP client.
///
/// A call fails with `RPCHttpRequestException` for a status outside 2xx, with `CancelledError` when its time runs out,
/// and otherwise as the client does. Only a network failure that coincides with the deadline is a `TimeoutError`.
/// Its client follows no redirect from a pinned host to another that is not (`CertificatePolicy::MayRedirect`), on any
/// device and under any policy, and hands such a reply over as it is.
class ORVALIS_API HttpRPCTransport final : public RPCTransport {
 public:
  using Policy = CertificatePolicy::CertificateValidationPolicy;
  using HeaderTexts = std::map<std::string, std::string>;

  /// Throws `FormatError` for a malformed URL. On a device that does not support HTTP-DNS, `useCustomDNS` and
  /// `certPolicy` have no effect, and the process-wide certificate check applies.
  HttpRPCTransport(std::string_view url, std::optional<http::Endpoint> proxy, bool useCustomDNS, Policy certPolicy);

  /// For transports that are built afterwards without a proxy of their own.
  static std::optional<http::Endpoint> GlobalProxy();
  static void SetGlobalProxy(std::optional<http::Endpoint> proxy);

  Task<Bytes> Call(std::string path, std::string payload, std::int32_t timeoutMs = kNoTimeout) override;
  Task<Bytes> Call(std::string path, Bytes payload, std::int32_t timeoutMs = kNoTimeout) override;
  Task<Bytes> Call(std::string path, std::string contentType, Bytes payload, std::int32_t timeoutMs);

  /// One POST. Gives none for a network failure at a moment when `stop` has been requested.
  Task<std::optional<Bytes>> realCall(std::string path, std::string contentType, Bytes payload,
                                      std::stop_token stop = {});

  /// "scheme://host", and ":port" unless it is the scheme's own.
  std::string GetServerAddress() const override { return client_->BaseAddress()->Origin(); }

  /// It has no time-out of its own. One that is set on it limits the calls too.
  const std::shared_ptr<http::Client>& InternalClient() const { return client_; }

  /// The client's default headers; the values of one name are joined by line feeds. A header that HTTP cannot carry
  /// throws `FormatError` and changes nothing.
  HeaderTexts CustomHeaders() const;
  void SetCustomHeaders(const HeaderTexts& headers);
  void AddHeader(std::string_view name, std::string_view value);

  /// Unless blank, the Host header of every call, and the name that the server's certificate must bear. Set it before
  /// the first call.
  const std::string& OverrideHost() const { return overrideHost_; }
  void SetOverrideHost(std::string host) { overrideHost_ = std::move(host); }

  /// They are kept, but not presented in handshakes.
  const std::vector<crypto::Certificate>& ClientCertificates() const { return clientCertificates_; }
  void SetClientCertificates(std::vector<crypto::Certificate> certificates) {
    clientCertificates_ = std::move(certificates);
  }

  /// Where a new connection to `host` goes: to one of its HTTP-DNS addresses, drawn at random. None leaves that to the
  /// system.
  static Task<std::optional<http::IpAddress>> SocketConnectCallback(std::string host, std::stop_token stop = {});

 private:
  const std::shared_ptr<http::Client> client_;
  std::string overrideHost_;
  std::vector<crypto::Certificate> clientCertificates_;
};

}  // namespace Orvalis::RPC
