#include "orvalis/service_core/requests/sdk_http_client.h"

#include "orvalis/base/http/uri.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/net/rpc/rpc_client_builder.h"

namespace Orvalis::Services::Core {
namespace {

using RPC::RPCClient;

RPCClient::Builder BuilderFor(const http::Uri& endpoint) {
  const bool isIpV6 = text::Contains(endpoint.Host(), ":");
  RPCClient::Builder builder;
  builder.WithServerOverride(isIpV6 ? "[" + endpoint.Host() + "]" : endpoint.Host());
  if (endpoint.IsHttps()) builder.WithHttpsTransport();
  return builder;
}

}  // namespace

OrvalisSdkHttpClient::OrvalisSdkHttpClient(std::string_view endpoint, bool enableCustomDNSResolver,
                                           RPCClient::CertificateValidationPolicy policy)
    : client_(BuilderFor(http::Uri::Parse(endpoint))
                  .WithCertificateValidationPolicy(policy)
                  .WithSafeDNSResolver(enableCustomDNSResolver)
                  .Build()) {}

std::string OrvalisSdkHttpClient::ApiPathOf(const std::string& path) {
  if (path.empty()) throw ArgumentError("The path is empty.");
  return path.substr(1);
}

}  // namespace Orvalis::Services::Core
