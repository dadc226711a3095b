#include "orvalis/service_core/requests/sdk_http_client.h"

#include "orvalis/base/http/uri.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/net/rpc/rpc_client_builder.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::Services::Core {
namespace {

using RPC::RPCClient;

RPCClient::Builder BuilderFor(const http::Uri& endpoint) {
  const std::string host = text::Contains(endpoint.Host(), ":") ? "[" + endpoint.Host() + "]" : endpoint.Host();
  // A test server on a port of its own is the usual reason for one, so the game is told why it is not reached there.
  if (const std::string used = endpoint.Scheme() + "://" + host;
      endpoint.Origin() != used || endpoint.PathAndQuery() != "/") {
    console::Warning("The service API is reached at " + used + "/: the port and the path of " + endpoint.ToString() +
                     " are not used.");
  }
  RPCClient::Builder builder;
  builder.WithServerOverride(host);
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
