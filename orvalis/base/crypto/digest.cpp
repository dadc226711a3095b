/*
 * Computes digests through OpenSSL, with a Digester as the one place that holds a running context.
 * The one-shot and file functions feed a local Digester and finish it, and the repeated form
 * chains one-shot digests.
 */
#include "orvalis/base/crypto/digest.h"

#include <openssl/evp.h>

#include "orvalis/base/crypto/internal/openssl_call.h"
#include "orvalis/base/io/file.h"

namespace Orvalis::crypto {
namespace {

using detail::OpenSslCall;

constexpr const char* kFailure = "The digest cannot be computed.";

const EVP_MD* MethodOf(DigestAlgorithm algorithm) {
  switch (algorithm) {
    case DigestAlgorithm::Md5:
      return EVP_md5();
    case DigestAlgorithm::Sha1:
      return EVP_sha1();
    case DigestAlgorithm::Sha256:
      return EVP_sha256();
  }
  // Reached only by a value cast from outside the enumeration.
  throw ArgumentOutOfRangeError("There is no such digest algorithm.");
}

}  // namespace

struct Digester::State {
  detail::Owned<EVP_MD_CTX, EVP_MD_CTX_free> context{EVP_MD_CTX_new()};
};

Digester::Digester(DigestAlgorithm algorithm) : state_(std::make_unique<State>()) {
  const OpenSslCall call(kFailure);
  // The context was allocated without a check in State, so a null one is caught here before its
  // first use.
  call.Check(EVP_DigestInit_ex2(call.Check(state_->context.get()), MethodOf(algorithm), nullptr));
}

// The moves and the destructor are defined here because unique_ptr needs the complete State to
// delete it.
Digester::Digester(Digester&&) noexcept = default;
Digester& Digester::operator=(Digester&&) noexcept = default;
Digester::~Digester() = default;

void Digester::Add(ByteView data) {
  const OpenSslCall call(kFailure);
  call.Check(EVP_DigestUpdate(state_->context.get(), data.data(), data.size()));
}

Bytes Digester::Finish() {
  const OpenSslCall call(kFailure);
  EVP_MD_CTX* context = state_->context.get();
  Bytes digest(EVP_MD_CTX_get_size(context));
  call.Check(EVP_DigestFinal_ex(context, digest.data(), nullptr));
  // A null method keeps the algorithm chosen at construction, so the next Add begins a new digest
  // of the same kind.
  call.Check(EVP_DigestInit_ex2(context, nullptr, nullptr));
  return digest;
}

Bytes Digest(DigestAlgorithm algorithm, ByteView data) {
  Digester digester(algorithm);
  digester.Add(data);
  return digester.Finish();
}

Bytes DigestOfFile(DigestAlgorithm algorithm, const std::filesystem::path& path) {
  Digester digester(algorithm);
  io::ReadFileInPieces(path, [&](ByteView piece) { digester.Add(piece); });
  return digester.Finish();
}

Bytes RepeatedDigest(DigestAlgorithm algorithm, ByteView data, int times) {
  if (times <= 0) return {data.begin(), data.end()};
  // With times at 3, this is the first pass, and the loop runs while the count is 2 and then 1,
  // which makes three.
  Bytes digest = Digest(algorithm, data);
  while (--times > 0) digest = Digest(algorithm, digest);
  return digest;
}

}  // namespace Orvalis::crypto
