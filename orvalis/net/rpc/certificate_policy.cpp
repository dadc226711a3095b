#include "orvalis/net/rpc/certificate_policy.h"

#include <algorithm>
#include <string>
#include <vector>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/http/network.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/format.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::RPC {
namespace {

struct StrictCheck {
  const http::CertificateValidator Callback = [](const http::ServerCertificate& certificate) {
    return CertificatePolicy::CheckErrorCodes(certificate) && CertificatePolicy::CheckCertHashTrusted(certificate);
  };
};

const CertificatePins& Pins() { return BuildSettings::Current().Pins; }

bool IsListed(const crypto::Certificate& certificate, const std::vector<std::string>& thumbprints) {
  return std::ranges::count(thumbprints, certificate.Thumbprint) > 0;
}

bool IsPinned(std::string_view host) {
  if (host.ends_with('.')) host.remove_suffix(1);  // The same name, fully qualified.
  return std::ranges::any_of(Pins().Domains, [&](const std::string& domain) {
    return text::EqualsIgnoreCase(host, domain) || text::EndsWithIgnoreCase(host, "." + domain);
  });
}

// An expired root needs no rule of its own: it counts only above a pinned certificate, which is enough by itself.
bool IsPinnedRoot(const crypto::Certificate& certificate) {
  return IsListed(certificate, Pins().TrustedRootCertHashes);
}

}  // namespace

const http::CertificateValidator& CertificatePolicy::GetStrictOrvalisCertificateValidationCallback() {
  return Runtime::Current().Slot<StrictCheck>().Callback;
}

void CertificatePolicy::InstallGlobalStrictOrvalisCertificateValidation() {
  http::SetDefaultCertificateValidator(GetStrictOrvalisCertificateValidationCallback());
  http::SetDefaultRedirectRule(MayRedirect);
}

// The pin is checked at each host, but a host outside the pinned domains needs none, so a redirect there would take
// what the pinned host vouched for past the pin.
bool CertificatePolicy::MayRedirect(const http::Uri& from, const http::Uri& to) {
  return !IsPinned(from.Host()) || IsPinned(to.Host());
}

bool CertificatePolicy::CheckErrorCodes(const http::ServerCertificate& certificate) {
  if (certificate.NameMismatch) return false;
  if (certificate.ChainErrors.empty()) return true;
  if (certificate.ChainErrors != std::vector{http::ChainError::OutsideValidity}) return false;

  const auto isValidOrForgiven = [now = certificate.VerificationTime](const crypto::Certificate& link) {
    return (link.NotBefore < now && now < link.NotAfter) || IsListed(link, Pins().ExpiredTrustedRootCertX3Hashes);
  };
  return !certificate.Chain.empty() && std::ranges::all_of(certificate.Chain, isValidOrForgiven);
}

bool CertificatePolicy::CheckCertHashTrusted(const http::ServerCertificate& certificate) {
  const std::string& host = certificate.Host;
  const std::vector<crypto::Certificate>& chain = certificate.Chain;
  if (!IsPinned(host)) return true;
  if (chain.size() >= 2 && std::ranges::any_of(chain, IsPinnedRoot)) return true;
  if (chain.size() >= 3) return IsListed(chain[chain.size() - 2], Pins().TrustedIntermediateCertCertHashes);

  if (chain.size() == 2) {
    console::Info(text::Format("Root Cert({0}): {1}, host: {2}", chain.back().Subject, chain.back().Thumbprint, host));
  }
  console::Info(text::Format("Root Cert:false, ChainElements.Count:{0} host: {1}", chain.size(), host));
  return false;
}

}  // namespace Orvalis::RPC
