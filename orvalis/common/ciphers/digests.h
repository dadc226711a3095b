#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/crypto/legacy/repeated_md5.h"
#include "orvalis/base/crypto/legacy/string_hash.h"

/// Digests as text. `hashTime` counts the passes, each over the raw result of the one before. A file that does not
/// exist gives the empty text; one that cannot be read throws `io::IoError`. Safe from any thread.
namespace Orvalis::Utils {

/// In lower-case hexadecimal, or in Base64 without its last `padLeft` characters.
struct MD5 : crypto::Md5Texts {
  /// One pass, in constant memory.
  static std::string GetHashFromFile(const std::filesystem::path& filePath);
};

/// In upper-case hexadecimal.
template <crypto::DigestAlgorithm Algorithm>
struct BasicSHA {
  static std::string GetHashFromBytes(ByteView originBytes, int hashTime);
  static std::string GetHashFromString(std::string_view data, int hashTime);
  static std::string GetHashFromFile(const std::filesystem::path& filePath, int hashTime);
};

using SHA1 = BasicSHA<crypto::DigestAlgorithm::Sha1>;
using SHA256 = BasicSHA<crypto::DigestAlgorithm::Sha256>;

/// The 32-bit hash that names stored records.
using StringHash = crypto::StringHash;

}  // namespace Orvalis::Utils
