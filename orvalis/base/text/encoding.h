#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"

namespace Orvalis::text {

/// A text file's bytes as valid UTF-8. A byte-order mark, also one of UTF-16, is honoured and dropped.
ORVALIS_API std::string DecodeText(ByteView bytes);

/// Two digits for each byte.
ORVALIS_API std::string ToHex(ByteView bytes);
ORVALIS_API std::string ToUpperHex(ByteView bytes);

/// Takes digits of either case; gives nothing for an odd count or any other character.
ORVALIS_API std::optional<Bytes> ParseHex(std::string_view digits);

/// Escapes, as "%2F", every byte but the letters, digits and "-._~" (RFC 3986).
ORVALIS_API std::string PercentEncode(std::string_view text);

/// A '%' that starts no escape stays, and so does '+'. The result need not be valid UTF-8.
ORVALIS_API std::string PercentDecode(std::string_view text);

}  // namespace Orvalis::text
