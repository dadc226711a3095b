#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/error.h"

// The two text forms of `RepeatedDigest` with MD5, from which device ids are made.
namespace Orvalis::crypto {

/// Lower-case hexadecimal, filled up on the left with '0' to 32 characters.
ORVALIS_API std::string RepeatedMd5Hex(ByteView data, int times);

/// Base64 without its last `cut` characters. Throws `ArgumentOutOfRangeError` if `cut` is negative or exceeds the text.
ORVALIS_API std::string RepeatedMd5Base64(ByteView data, int times, int cut);

/// Both forms under the names that the modules' `MD5` classes offer.
struct ORVALIS_API Md5Texts {
  static std::string GetHashFromBytes(ByteView originBytes, int hashTime) {
    return RepeatedMd5Hex(originBytes, hashTime);
  }
  static std::string GetHashFromString(std::string_view data, int hashTime) {
    return GetHashFromBytes(AsBytes(data), hashTime);
  }
  static std::string GetBase64HashFromBytes(ByteView bytes, int hashTime, int padLeft) {
    return RepeatedMd5Base64(bytes, hashTime, padLeft);
  }
  static std::string GetBase64HashFromString(std::string_view data, int hashTime, int padLeft) {
    return GetBase64HashFromBytes(AsBytes(data), hashTime, padLeft);
  }
};

}  // namespace Orvalis::crypto
