#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/http/address.h"
#include "orvalis/base/http/client_options.h"
#include "orvalis/base/http/server_certificate.h"
#include "orvalis/base/http/uri.h"

// Settings that all clients of the runtime share; any thread may change them. A change applies to the requests that
// start after it, and these never reuse a connection that was opened before it.
namespace Orvalis::http {

/// Trusts the certificates in `pem` instead of the system's roots. Throws `crypto::CryptoError` if it holds none.
/// The system's roots are those in OpenSSL's default places; a host whose system keeps them elsewhere must call this.
ORVALIS_API void SetTrustRoots(std::string_view pem);

/// Like a line in a hosts file, with ports: connections for `from`, a name or an address, go to the address `to`.
/// The URL, the Host header and the certificate check keep `from`. Throws `ArgumentError` if `to` is a name.
ORVALIS_API void MapHost(Endpoint from, Endpoint to);

/// For every client that has no validator of its own. Null brings back standard validation.
ORVALIS_API void SetDefaultCertificateValidator(CertificateValidator validator);

/// For every client that has no redirect rule of its own. Null lets each follow what its options allow.
ORVALIS_API void SetDefaultRedirectRule(RedirectRule rule);

/// Lets secrets go over plain http, for a test bench whose servers cannot speak TLS. Off at first, when a request that
/// carries secrets fails if its URL is http; see `Request::CarriesSecrets`.
ORVALIS_API void AllowSecretsOverPlainHttp(bool allow);

/// Lets secrets go only to hosts of these domains or below them, as the build's pinned domains: a host that an address
/// service or a redirect names elsewhere gets none, however it is reached. Empty, as at first: to any host.
ORVALIS_API void LimitSecretsToDomains(std::vector<std::string> domains);

/// Whether a secret may go to `url`: over https, or over http only when that is allowed, never to any other scheme,
/// and only to a host of the domains that secrets are limited to. `host` stands for the URL's host where a Host header
/// names it. For what hands secrets over outside a `Client`, such as a session cookie for a web page.
ORVALIS_API bool MayCarrySecrets(const Uri& url, std::string_view host = {});

/// Asks the host map and then the system's resolver, on the pool. Fails with `TransportError` for an unknown name.
ORVALIS_API Task<std::vector<IpAddress>> ResolveHost(std::string name);

}  // namespace Orvalis::http
