#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvalis/base/http/server_certificate.h"
#include "orvalis/net/rpc/rpc_client.h"

namespace Orvalis::RPC {

class HttpRPCTransport;

/// Sets up an `RPCClient`. Left alone, it asks the address service for the server and speaks plain HTTP to it.
///
///     RPCClient client = RPCClient::Builder().WithGame("demo").WithHttpsTransport().Build();
class RPCClient::Builder {
 public:
  /// The address service of the `BuildSettings`.
  static const std::string& DefaultResolveURL();

  /// "host" or "host:port", in place of the look-up. With a blank one the client has no transport.
  Builder& WithServerOverride(std::string address) { return With(serverOverride_, std::move(address)); }
  Builder& WithCustomResolveURL(std::string url) { return With(resolveUrl_, std::move(url)); }
  /// The name goes into the look-up's query unescaped.
  Builder& WithGame(std::string game) { return With(game_, std::move(game)); }

  Builder& WithTransport(TransportType type) { return With(transportType_, type); }
  Builder& WithHttpTransport() { return WithTransport(TransportType::Http); }
  Builder& WithHttpsTransport() { return WithTransport(TransportType::Https); }
  Builder& WithProxy(std::optional<http::Endpoint> proxy) { return With(proxy_, std::move(proxy)); }

  /// Resolves the server's name through HTTP-DNS.
  Builder& WithSafeDNSResolver(bool on = true) { return With(useSafeDns_, on); }
  Builder& WithCertificateValidationPolicy(
      CertificateValidationPolicy policy = CertificateValidationPolicy::ValidateOrvalisHosts) {
    return With(policy_, policy);
  }

  /// A header for every request. Throws `ArgumentError` for a name that was added before.
  Builder& AddHeader(std::string name, std::string value);

  /// Takes the Base64 of a gzipped PKCS#12 container. Throws `FormatError`, `io::CompressionError` or
  /// `crypto::CryptoError`, whichever layer is at fault.
  Builder& WithClientCertificates(std::string_view base64, const std::string& password);

  /// Returns at once. With a server override the transport exists by then; otherwise it follows the look-up. A bad
  /// address or header fails the transport, not this call. The builder may be changed or dropped afterwards.
  RPCClient Build() const { return RPCClient(MakeTransport(*this)); }

  /// Asks the address service for "host:port"; for HTTPS the port is that of plain HTTP plus 10000. Any failure gives
  /// none.
  Task<std::optional<std::string>> ResolveServerAddress() const { return LookUp(*this); }

  /// Whether the text is an IPv4 address, with or without ":port".
  static bool IsValidIPv4Endpoint(std::string_view text);

 private:
  Builder& With(auto& setting, auto value) {
    setting = std::move(value);
    return *this;
  }

  static Task<std::optional<std::string>> LookUp(Builder settings);
  static PendingTransport MakeTransport(Builder settings);
  std::shared_ptr<HttpRPCTransport> TransportTo(const std::string& address) const;
  const std::string& ResolveUrl() const { return resolveUrl_ ? *resolveUrl_ : DefaultResolveURL(); }
  bool IsHttps() const { return transportType_ == TransportType::Https; }

  std::optional<std::string> resolveUrl_;
  std::string game_;
  std::optional<std::string> serverOverride_;
  TransportType transportType_ = TransportType::Http;
  std::map<std::string, std::string> headers_;
  std::vector<crypto::Certificate> clientCertificates_;
  std::optional<http::Endpoint> proxy_;
  CertificateValidationPolicy policy_ = CertificateValidationPolicy::Loose;
  bool useSafeDns_ = false;
};

}  // namespace Orvalis::RPC
