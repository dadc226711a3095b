#include "orvalis/base/http/network.h"

#include <netdb.h>

#include <algorithm>
#include <array>

#include "orvalis/base/async/combine.h"
#include "orvalis/base/http/errors.h"
#include "orvalis/base/http/transport/internal/profile.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/base/text/ascii.h"

namespace Orvalis::http {
namespace {

using transport::NetworkSettings;

std::vector<IpAddress> AskSystem(const std::string& name) {
  const addrinfo hints{.ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
  addrinfo* entries = nullptr;
  if (const int error = getaddrinfo(name.c_str(), nullptr, &hints, &entries)) {
    throw TransportError(TransportFailure::Resolve, "Could not resolve " + name + ": " + gai_strerror(error));
  }
  const ScopeExit release([&] { freeaddrinfo(entries); });

  std::vector<IpAddress> addresses;
  for (const addrinfo* entry = entries; entry; entry = entry->ai_next) {
    std::array<char, NI_MAXHOST> digits{};
    getnameinfo(entry->ai_addr, entry->ai_addrlen, digits.data(), digits.size(), nullptr, 0, NI_NUMERICHOST);
    const auto address = IpAddress::TryParse(digits.data());
    if (address && std::ranges::count(addresses, *address) == 0) addresses.push_back(*address);
  }
  return addresses;
}

}  // namespace

void SetTrustRoots(std::string_view pem) {
  const auto roots = std::make_shared<const transport::TrustStore>(pem);
  NetworkSettings::Change([&](NetworkSettings& settings) { settings.Roots = roots; });
}

void MapHost(Endpoint from, Endpoint to) {
  if (!IpAddress::TryParse(to.Host)) throw ArgumentError("A host can be mapped only to an IP address.");
  from.Host = text::ToLower(from.Host);
  NetworkSettings::Change([&](NetworkSettings& settings) { settings.Hosts[from] = to; });
}

void SetDefaultCertificateValidator(CertificateValidator validator) {
  NetworkSettings::Change([&](NetworkSettings& settings) { settings.Validator = std::move(validator); });
}

void SetDefaultRedirectRule(RedirectRule rule) {
  NetworkSettings::Change([&](NetworkSettings& settings) { settings.Redirects = std::move(rule); });
}

void AllowSecretsOverPlainHttp(bool allow) {
  NetworkSettings::Change([&](NetworkSettings& settings) { settings.SecretsOverPlainHttp = allow; });
}

void LimitSecretsToDomains(std::vector<std::string> domains) {
  for (std::string& domain : domains) {
    if (domain.ends_with('.')) domain.pop_back();
    domain = text::ToLower(domain);
  }
  std::erase(domains, "");
  NetworkSettings::Change([&](NetworkSettings& settings) { settings.SecretDomains = std::move(domains); });
}

bool MayCarrySecrets(const Uri& url, std::string_view host) {
  const auto settings = NetworkSettings::Current();
  const bool sealed = url.IsHttps() || (url.Scheme() == "http" && settings->SecretsOverPlainHttp);
  return sealed && settings->SecretsMayGoTo(host.empty() ? url.Host() : host);
}

Task<std::vector<IpAddress>> ResolveHost(std::string name) {
  return RunOnPool([name = text::ToLower(name), settings = NetworkSettings::Current()] {
    const auto line = settings->Hosts.lower_bound({name, 0});
    const bool mapped = line != settings->Hosts.end() && line->first.Host == name;
    return AskSystem(mapped ? line->second.Host : name);
  });
}

}  // namespace Orvalis::http
