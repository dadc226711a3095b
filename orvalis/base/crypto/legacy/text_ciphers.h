#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/crypto/crypto_error.h"

// The ciphers of the packaged configuration files. They deter a casual look and no more. Every key is the caller's.
namespace Orvalis::crypto {

/// Scrambles and unscrambles alike. The result may hold NULs. Where it is not valid UTF-8 it gets U+FFFD and cannot be
/// turned back; that never happens with ASCII text and password. Throws `ArgumentError` for an empty password.
ORVALIS_API std::string XorScramble(std::string_view input, std::string_view password);

/// Base64 of the DES-CBC cipher text. Key and IV are the first eight UTF-16 units of their texts, filled up with zeros,
/// with '?' for a unit beyond ASCII.
ORVALIS_API std::string EncryptDesText(std::string_view clearText, std::string_view keyText, std::string_view ivText);

/// Gives valid UTF-8; a byte-order mark at the front of the clear text is honoured and dropped. Any failure, empty
/// input included, is a `CryptoError` with the message "密钥错误,数据包解密失败." and the reason as its cause.
ORVALIS_API std::string DecryptDesText(std::string_view cipherText, std::string_view keyText, std::string_view ivText);

}  // namespace Orvalis::crypto
