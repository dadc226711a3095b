#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "orvalis/base/error.h"
#include "orvalis/base/json/field.h"
#include "orvalis/platform/build_settings.h"

namespace Orvalis::sandbox {

/// The settings file names a sandbox that has stopped, whose ports nobody answers any more.
struct StaleConnectionError : Error {
  using Error::Error;
};

/// What a game needs to reach a running orvalis-sandbox: which hosts it serves on which loopback ports, the root that
/// it trusts, the endpoints of its build settings and the consent agreements that the sandbox channel hands over.
/// orvalis-sandbox writes it as a settings file, and a game reads it back:
///
///     const auto sandbox = sandbox::ConnectionSettings::Read(settingsFile);
///     Runtime runtime;
///     sandbox.Fill(settings);
///     BuildSettings::Install(std::move(settings));
///     sandbox.Apply();
struct ConnectionSettings {
  /// Connections for `Host`:`Port` go to 127.0.0.1:`LocalPort`.
  struct MappedHost {
    std::string Host;
    std::uint16_t Port = 0;
    std::uint16_t LocalPort = 0;

    static constexpr auto kFields =
        std::tuple{json::Field("host", &MappedHost::Host).Required(), json::Field("port", &MappedHost::Port).Required(),
                   json::Field("localPort", &MappedHost::LocalPort).Required()};
  };

  /// False once the sandbox that wrote it has stopped.
  bool Running = true;
  /// The game whose base servers the address service lists.
  std::string Game;
  std::vector<MappedHost> Hosts;
  /// The root certificate in PEM, and its SHA-1 as 40 upper-case hexadecimal digits.
  std::string RootPem;
  std::string RootThumbprint;
  /// What a build pins to that root.
  std::vector<std::string> PinnedDomains;

  std::string ServiceApiUrl;
  std::string RpcResolveUrl;
  std::string AddressServiceHost;
  std::string AccountWebHost;
  std::string RealNameRuleContentUrl;
  /// Where the launcher finds the patch, as the configuration's "Hotfix"/"cdn" says; empty when none is served.
  std::string PatchUrl;
  /// The folder of content with its "manifest.json"; empty when none is served.
  std::string ContentUrl;
  /// The agreements for `sandbox::ChannelBehaviour::ProtocolsJson`.
  std::string ProtocolsJson;

  /// Throws `io::IoError` if the file cannot be read, `FormatError` if it is not such settings, and
  /// `StaleConnectionError` if the sandbox has stopped.
  static ConnectionSettings Read(const std::filesystem::path& file);
  /// The same for the settings' text.
  static ConnectionSettings Parse(std::string_view text);

  /// Replaces the file whole, so that a reader never sees a part of it.
  void Write(const std::filesystem::path& file) const;
  std::string ToJson() const;

  /// Sets the endpoints, and adds the pinned domains and the root's thumbprint to the pins.
  void Fill(BuildSettings& settings) const;

  /// Makes the current runtime trust `RootPem` alone and find each host at its loopback port. A new runtime needs it
  /// again.
  void Apply() const;

  static constexpr auto kFields =
      std::tuple{json::Field("running", &ConnectionSettings::Running).Required(),
                 json::Field("game", &ConnectionSettings::Game),
                 json::Field("hosts", &ConnectionSettings::Hosts).Required(),
                 json::Field("rootPem", &ConnectionSettings::RootPem).Required(),
                 json::Field("rootThumbprint", &ConnectionSettings::RootThumbprint).Required(),
                 json::Field("pinnedDomains", &ConnectionSettings::PinnedDomains),
                 json::Field("serviceApiUrl", &ConnectionSettings::ServiceApiUrl),
                 json::Field("rpcResolveUrl", &ConnectionSettings::RpcResolveUrl),
                 json::Field("addressServiceHost", &ConnectionSettings::AddressServiceHost),
                 json::Field("accountWebHost", &ConnectionSettings::AccountWebHost),
                 json::Field("realNameRuleContentUrl", &ConnectionSettings::RealNameRuleContentUrl),
                 json::Field("patchUrl", &ConnectionSettings::PatchUrl),
                 json::Field("contentUrl", &ConnectionSettings::ContentUrl),
                 json::Field("protocolsJson", &ConnectionSettings::ProtocolsJson)};
};

}  // namespace Orvalis::sandbox
