#pragma once

#include <string>

#include "orvalis/base/bytes.h"
#include "orvalis/base/error.h"

// The two text forms of `RepeatedDigest` with MD5, from which device ids are made.
namespace Orvalis::crypto {

/// Lower-case hexadecimal, filled up on the left with '0' to 32 characters.
std::string RepeatedMd5Hex(ByteView data, int times);

/// Base64 without its last `cut` characters. Throws `ArgumentOutOfRangeError` if `cut` is negative or exceeds the text.
std::string RepeatedMd5Base64(ByteView data, int times, int cut);

}  // namespace Orvalis::crypto
