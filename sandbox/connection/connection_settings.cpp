#include "sandbox/connection/connection_settings.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "orvalis/base/http/network.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/json/json.h"

namespace Orvalis::sandbox {
namespace {

void Add(std::vector<std::string>& list, const std::string& value) {
  if (!value.empty() && std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

void Set(std::string& member, const std::string& value) {
  if (!value.empty()) member = value;
}

}  // namespace

ConnectionSettings ConnectionSettings::Read(const std::filesystem::path& file) {
  try {
    return Parse(io::ReadTextFile(file));
  } catch (const StaleConnectionError&) {
    throw StaleConnectionError(fmt::format("The sandbox that wrote {} has stopped; start it again.", file.string()));
  } catch (const FormatError& error) {
    throw FormatError(fmt::format("{} holds no sandbox's settings: {}", file.string(), error.what()));
  }
}

ConnectionSettings ConnectionSettings::Parse(std::string_view text) {
  std::optional<ConnectionSettings> settings;
  try {
    settings = json::Read<ConnectionSettings>(text);
  } catch (const json::Error& error) {
    throw FormatError(error.what());
  }
  if (!settings) throw FormatError("The settings are empty.");
  if (!settings->Running) throw StaleConnectionError("The sandbox that wrote these settings has stopped.");
  for (const MappedHost& host : settings->Hosts) {
    if (host.Host.empty() || host.Port == 0 || host.LocalPort == 0) {
      throw FormatError(fmt::format("The host \"{}\" has no port or no loopback port.", host.Host));
    }
  }
  return std::move(*settings);
}

void ConnectionSettings::Write(const std::filesystem::path& file) const { io::ReplaceFile(file, ToJson()); }

std::string ConnectionSettings::ToJson() const { return json::Write(*this, json::Layout::Indented) + "\n"; }

void ConnectionSettings::Fill(BuildSettings& settings) const {
  Set(settings.ServiceApiUrl, ServiceApiUrl);
  Set(settings.RpcResolveUrl, RpcResolveUrl);
  Set(settings.AddressServiceHost, AddressServiceHost);
  Set(settings.AccountWebHost, AccountWebHost);
  Set(settings.RealName.RuleContentUrl, RealNameRuleContentUrl);
  for (const std::string& domain : PinnedDomains) Add(settings.Pins.Domains, domain);
  Add(settings.Pins.TrustedRootCertHashes, RootThumbprint);
}

void ConnectionSettings::Apply() const {
  http::SetTrustRoots(RootPem);
  for (const MappedHost& host : Hosts) http::MapHost({host.Host, host.Port}, {"127.0.0.1", host.LocalPort});
}

}  // namespace Orvalis::sandbox
