#include "orvalis/base/http/transport/internal/route.h"

#include "orvalis/base/http/transport/internal/profile.h"

namespace Orvalis::http::transport {
namespace {

std::optional<Endpoint> Mapped(const Endpoint& endpoint, const Profile& profile) {
  const auto line = profile.Network->Hosts.find(endpoint);
  return line == profile.Network->Hosts.end() ? std::nullopt : std::optional(line->second);
}

// curl checks the certificate against the URL's host, so the Host header's name has to move into the URL.
std::string ServerName(const Uri& url, const Headers& headers) {
  const auto host = url.IsHttps() ? headers.First("Host") : std::nullopt;
  return host ? Uri::Parse("https://" + *host).Host() : url.Host();
}

}  // namespace

Route::Route(const Uri& url, const Headers& headers, const Profile& profile)
    : Server{ServerName(url, headers), url.Port()},
      Url(url.Scheme() + "://" + Server.ToString() + url.PathAndQuery()),
      Target{url.Host(), url.Port()} {
  if (const auto& proxy = profile.Options->Proxy) {
    Proxy = "http://" + Mapped(*proxy, profile).value_or(*proxy).ToString();
    return;
  }
  AsksForAddress = profile.Options->ChooseAddress && !IpAddress::TryParse(Target.Host);
  if (const auto mapped = Mapped(Target, profile)) {
    // curl matches connections by their target, which must therefore keep the name whichever address is chosen.
    (AsksForAddress ? Address : Target.Host) = mapped->Host;
    Target.Port = mapped->Port;
  }
}

void Route::Settle(const std::optional<IpAddress>& chosen) {
  AsksForAddress = false;
  if (chosen) Address = chosen->ToString();
}

}  // namespace Orvalis::http::transport
