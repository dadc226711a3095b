#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/bytes.h"
#include "orvalis/base/error.h"

namespace Orvalis::crypto {

/// The standard alphabet (RFC 4648), padded, on one line.
std::string EncodeBase64(ByteView bytes);

/// Throws `FormatError` for a foreign character and for padding that is missing, surplus or not at the end. Only
/// spaces, tabs and line breaks are skipped, since files wrap their lines.
Bytes DecodeBase64(std::string_view text);

/// The URL-safe alphabet, without padding.
std::string EncodeBase64Url(ByteView bytes);

/// `DecodeBase64` of `Base64UrlToBase64`: padding is optional, and the standard alphabet passes too.
Bytes DecodeBase64Url(std::string_view text);

/// Turns '-' and '_' into '+' and '/', and pads to a multiple of four characters. Checks nothing.
std::string Base64UrlToBase64(std::string_view text);

}  // namespace Orvalis::crypto
