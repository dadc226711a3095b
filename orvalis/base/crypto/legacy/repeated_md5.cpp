/*
 * Turns the result of repeated MD5 into hexadecimal or Base64 text.
 */
#include "orvalis/base/crypto/legacy/repeated_md5.h"

#include <utility>

#include "orvalis/base/crypto/base64.h"
#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/text/encoding.h"

namespace Orvalis::crypto {

std::string RepeatedMd5Hex(ByteView data, int times) {
  constexpr std::size_t kWidth = 32;
  std::string hex = text::ToHex(RepeatedDigest(DigestAlgorithm::Md5, data, times));
  // An MD5 digest already fills 32 digits. Only undigested data, when times is 0 or less, can be
  // shorter: 3 bytes give 6 digits and get 26 zeros.
  if (hex.size() < kWidth) hex.insert(0, kWidth - hex.size(), '0');
  return hex;
}

std::string RepeatedMd5Base64(ByteView data, int times, int cut) {
  std::string base64 = EncodeBase64(RepeatedDigest(DigestAlgorithm::Md5, data, times));
  if (cut < 0 || std::cmp_greater(cut, base64.size())) {
    throw ArgumentOutOfRangeError("The number of characters to cut does not fit the digest's text.");
  }
  base64.resize(base64.size() - cut);
  return base64;
}

}  // namespace Orvalis::crypto
