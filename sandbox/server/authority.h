#pragma once

#include <string>
#include <vector>

namespace Orvalis::sandbox {

/// A current certificate is good from 2000 to 2099, so it suits any clock. An expired one ended in 2001.
enum class Validity { Current, Expired };

/// A generated certificate with its private key.
struct Identity {
  std::string Pem;
  std::string KeyPem;
  /// SHA-1 of the certificate, as 40 upper-case hexadecimal digits.
  std::string Thumbprint;
  /// The intermediates between this certificate and its root, nearest first. A server presents them.
  std::string IntermediatesPem;
};

/// A certificate authority on P-256 keys; making one, or a certificate, takes about a millisecond.
class Authority {
 public:
  /// A new self-signed root with the subject "CN=<name>".
  explicit Authority(const std::string& name = "Sandbox Root", Validity validity = Validity::Current);

  /// A root made earlier, from the certificate and key that `Pem` and `KeyPem` gave. Throws `std::runtime_error` if
  /// they are damaged, do not belong together, or are no authority's.
  static Authority Restore(const std::string& pem, const std::string& keyPem);

  Authority Intermediate(const std::string& name, Validity validity = Validity::Current) const;

  /// A server certificate for host names ("*.example.test" too) and IP addresses. The first one is its subject.
  Identity Issue(const std::vector<std::string>& names, Validity validity = Validity::Current) const;

  const std::string& Pem() const { return self_.Pem; }
  const std::string& Thumbprint() const { return self_.Thumbprint; }
  /// The private key, for a host that keeps the root from one run to the next. Store it where only its owner reads.
  const std::string& KeyPem() const { return self_.KeyPem; }

 private:
  Authority(Identity self, std::string chainPem) : self_(std::move(self)), chainPem_(std::move(chainPem)) {}

  Identity self_;
  std::string chainPem_;  // What a certificate issued here must be presented with.
};

}  // namespace Orvalis::sandbox
