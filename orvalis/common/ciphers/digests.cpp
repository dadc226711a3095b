#include "orvalis/common/ciphers/digests.h"

#include "orvalis/base/io/file.h"
#include "orvalis/base/text/encoding.h"

namespace Orvalis::Utils {

using crypto::DigestAlgorithm;

std::string MD5::GetHashFromFile(const std::filesystem::path& filePath) {
  return io::IsFile(filePath) ? text::ToHex(crypto::DigestOfFile(DigestAlgorithm::Md5, filePath)) : "";
}

template <DigestAlgorithm Algorithm>
std::string BasicSHA<Algorithm>::GetHashFromBytes(ByteView originBytes, int hashTime) {
  return text::ToUpperHex(crypto::RepeatedDigest(Algorithm, originBytes, hashTime));
}

template <DigestAlgorithm Algorithm>
std::string BasicSHA<Algorithm>::GetHashFromString(std::string_view data, int hashTime) {
  return GetHashFromBytes(AsBytes(data), hashTime);
}

template <DigestAlgorithm Algorithm>
std::string BasicSHA<Algorithm>::GetHashFromFile(const std::filesystem::path& filePath, int hashTime) {
  return io::IsFile(filePath) ? GetHashFromBytes(io::ReadFile(filePath), hashTime) : "";
}

template struct BasicSHA<DigestAlgorithm::Sha1>;
template struct BasicSHA<DigestAlgorithm::Sha256>;

}  // namespace Orvalis::Utils
