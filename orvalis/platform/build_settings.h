#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"

namespace Orvalis {

/// A cipher key as it is built in: `crypto::XorScramble` of the key, and the password that turns it back.
struct ORVALIS_API ScrambledKey {
  std::string Scrambled;
  std::string PassPhrase;
};

/// Whom the strict certificate check trusts. A thumbprint is a certificate's SHA-1 as 40 upper-case hexadecimal digits.
struct ORVALIS_API CertificatePins {
  /// The maker's domain and its test domain. Only they and their subdomains are pinned, and where any is named, only
  /// they are sent secrets (`http::LimitSecretsToDomains`).
  std::vector<std::string> Domains;
  /// A chain must hold one of these roots, or else one of these intermediates right below its root.
  std::vector<std::string> TrustedRootCertHashes;
  std::vector<std::string> TrustedIntermediateCertCertHashes;
  /// Roots that are accepted although they have expired.
  std::vector<std::string> ExpiredTrustedRootCertX3Hashes;
};

/// What the real-name module takes from the build.
struct ORVALIS_API RealNameSettings {
  /// The regulator's policy pages that the rule record carries for the game.
  std::string PolicyUrl;
  std::string PolicyUrlExtra;
  /// The DES key of the rule files, "rnjax.bytes" packaged and "RealNameConfig.data" downloaded; their IV is zero.
  ScrambledKey RuleKey;
  /// The content network that serves the rule folders, without a final slash.
  std::string RuleContentUrl;
  /// The maker's customer-support page, which the verification form opens for players abroad.
  std::string SupportUrl;
};

/// Every value that belongs to one deployment of the library: endpoints, domains, pins, keys and module names. None of
/// them stands in the library itself. A module that needs one adds a member here.
struct ORVALIS_API BuildSettings {
  /// The public resolver that is pinged to wake the network.
  std::string PingAddress;

  /// The key of the packaged common configuration, "cmjax.bytes".
  ScrambledKey CommonConfigKey;

  /// The key of the packaged distribution configuration, "distroConfig.bytes", and of the native bridge's host state.
  ScrambledKey DistroConfigKey;
  /// The password of the packaged project configuration, "project.bytes".
  std::string ProjectConfigPassword;
  /// The initialisation vector of those three files, and of every other text that the native bridge enciphers.
  ScrambledKey BridgeIv;

  /// A host that begins with one of these is always reached by HTTPS: those of the account service and of the legacy
  /// identity check. An empty prefix matches every host.
  std::vector<std::string> HttpsHostPrefixes;

  /// Off: a password, token, code, identity number, name or birth date never goes to a server over plain HTTP, and the
  /// call that would send it fails with `http::InsecureTransportError` instead. On only for a test bench whose servers
  /// cannot speak TLS; never in a build that players get.
  bool DangerouslyAllowSecretsOverPlainHttp = false;

  /// The base address of the backend's service API, on which the service entry starts: "https://host/".
  std::string ServiceApiUrl;

  /// The RPC client's address service, without a final slash: "https://host:17233".
  std::string RpcResolveUrl;
  CertificatePins Pins;

  /// The host of the address service at which the base server API looks its servers up.
  std::string AddressServiceHost;

  /// The start page of each webmail provider, under its keyword in common/input/email_util.cpp.
  std::map<std::string, std::string> WebmailUrls;
  /// A web search that takes its query after "/s?wd=", for any other mail domain.
  std::string SearchUrl;

  /// The AES key, of 16 ASCII characters, of the protected argument in the messages of web pages.
  std::string WebMessageKey;

  /// The maker's own web site, whose pages tell players about their accounts and cloud saves: "https://host".
  std::string WebsiteUrl;
  /// The account web site, where players bind a phone or an address and delete their account: "https://host".
  std::string AccountWebHost;
  /// Its development copy, reached by plain HTTP, for builds whose account service's host ends with
  /// `DevelopmentDomain`. An empty domain matches nothing.
  std::string AccountWebDevHost;
  std::string DevelopmentDomain;

  /// The Ed25519 public key, of 32 bytes, whose owner signs the patches. A patch that it does not verify is never
  /// stored or loaded.
  Bytes PatchPublicKey;
  /// The largest patch that is downloaded or loaded, in bytes, from its header to its signature. A download that claims
  /// more is refused as soon as its header or index says so.
  std::uint64_t MaxPatchSize = std::uint64_t{128} << 20;
  /// The file name of the game-logic module, without ".dll.bytes", as it lies in a patch and in the packaged content.
  std::string GameModuleName;
  /// The modules compiled ahead of time whose supplementary metadata the game-logic module needs, in load order.
  std::vector<std::string> MetadataModuleNames;
  RealNameSettings RealName;

  /// Called by the host once, before any module starts. A second call throws `InvalidOperationError`.
  static void Install(BuildSettings settings);

  /// Safe from any thread, and valid until the runtime ends. Throws `InvalidOperationError` before `Install`.
  static const BuildSettings& Current();
  /// Null before `Install`.
  static const BuildSettings* TryCurrent();
};

}  // namespace Orvalis
