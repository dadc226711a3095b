#pragma once

#include <filesystem>
#include <memory>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/crypto/crypto_error.h"

namespace Orvalis::crypto {

/// MD5 and SHA-1 serve file formats and peers that ask for them; only SHA-256 resists forgery.
enum class ORVALIS_API DigestAlgorithm { Md5, Sha1, Sha256 };

ORVALIS_API Bytes Digest(DigestAlgorithm algorithm, ByteView data);

/// Blocks while it reads the file, in constant memory. Throws `io::IoError`.
ORVALIS_API Bytes DigestOfFile(DigestAlgorithm algorithm, const std::filesystem::path& path);

/// Digests `times` times, each pass over the raw result of the one before. With 0 or less, the data itself.
ORVALIS_API Bytes RepeatedDigest(DigestAlgorithm algorithm, ByteView data, int times);

/// Digests data that comes in pieces.
class ORVALIS_API Digester {
 public:
  explicit Digester(DigestAlgorithm algorithm);
  Digester(Digester&&) noexcept;
  Digester& operator=(Digester&&) noexcept;
  ~Digester();

  void Add(ByteView data);

  /// The digest of all that was added. The digester then starts afresh.
  Bytes Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Orvalis::crypto
