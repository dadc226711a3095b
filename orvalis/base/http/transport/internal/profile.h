#pragma once

#include <functional>
#include <map>
#include <memory>

#include "orvalis/base/http/client_options.h"
#include "orvalis/base/http/transport/internal/tls_check.h"

namespace Orvalis::http::transport {

class IoLoop;

/// One version of the runtime's settings. A change makes a new version, so readers need no lock.
struct NetworkSettings {
  std::shared_ptr<const TrustStore> Roots = std::make_shared<TrustStore>();
  std::map<Endpoint, Endpoint> Hosts;
  CertificateValidator Validator;
  RedirectRule Redirects;
  bool SecretsOverPlainHttp = false;
  /// Lower case, without a final dot. Empty: anywhere.
  std::vector<std::string> SecretDomains;

  /// Whether `host`, a name that a certificate bears, lies within `SecretDomains`.
  bool SecretsMayGoTo(std::string_view host) const;

  static std::shared_ptr<const NetworkSettings> Current();
  static void Change(const std::function<void(NetworkSettings&)>& edit);
};

/// Everything that decides where a connection leads and whether it is trusted. Connections are reused only within one
/// profile, or a request could pass over one that its own validator never saw. They close when the profile ends.
struct Profile {
  Profile(std::shared_ptr<const ClientOptions> options, std::shared_ptr<const NetworkSettings> network);
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;
  ~Profile();

  /// Null for standard validation.
  const CertificateValidator& Validator() const { return Options->Validator ? Options->Validator : Network->Validator; }
  /// Null for none beyond the options.
  const RedirectRule& Redirects() const { return Options->MayRedirect ? Options->MayRedirect : Network->Redirects; }

  const std::shared_ptr<const ClientOptions> Options;
  const std::shared_ptr<const NetworkSettings> Network;
  const std::shared_ptr<IoLoop> Loop;
};

}  // namespace Orvalis::http::transport
