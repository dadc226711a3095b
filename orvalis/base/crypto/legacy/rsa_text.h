#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/crypto/crypto_error.h"

// `EncryptRsa` and `DecryptRsa` for text. The cipher text is Base64, and a key is an XML-Signature key value:
//
//     <RSAKeyValue><Modulus>...</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>
//
// A private key also has P, Q, DP, DQ, InverseQ and D. Bad Base64, in the key or the cipher text, is a `FormatError`;
// any other failure is a `CryptoError`.
namespace Orvalis::crypto {

ORVALIS_API std::string EncryptRsaText(std::string_view clearText, std::string_view xmlKey);

/// Gives valid UTF-8.
ORVALIS_API std::string DecryptRsaText(std::string_view cipherText, std::string_view xmlKey);

}  // namespace Orvalis::crypto
