#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/text/ordered_map.h"

// The kit's text ciphers, which serve existing files and peers: use `crypto::SealAesGcm` for anything new. Everything
// here is safe from any thread.
namespace CoreKit::Util {

/// DES-CBC with the IV of the build settings, as Base64. Only the first eight characters of a password count.
struct ORVALIS_API EncryptHandler {
  static std::string Encrypt(std::string_view cleartext, std::string_view password);

  /// Throws `crypto::CryptoError` for a wrong password and for damaged text.
  static std::string Decrypt(std::string_view ciphertext, std::string_view password);
};

/// `crypto::XorScramble`, which is its own inverse.
struct ORVALIS_API XorCrypt {
  static std::string Encrypt(std::string_view clearText, std::string_view password);
  static std::string Decrypt(std::string_view cypherText, std::string_view password) {
    return Encrypt(cypherText, password);
  }
};

struct ORVALIS_API CryptUtil {
  static constexpr auto& EncryptDES = EncryptHandler::Encrypt;
  static constexpr auto& DecryptDES = EncryptHandler::Decrypt;
  static constexpr auto& EncryptXor = XorCrypt::Encrypt;
  static constexpr auto& DecryptXor = XorCrypt::Decrypt;

  /// AES-ECB with a password of 16, 24 or 32 bytes. Throws `FormatError` or `crypto::CryptoError`.
  static std::string DecryptAES(std::string_view cyphertext, std::string_view password);
  static std::string DecryptAESBase64URL(std::string_view cyphertext, std::string_view password);

  static std::string ConvertBase64URL2Base64(std::string_view base64URL);

  /// The bytes as text. Empty or malformed input is logged, and gives none.
  static std::optional<std::string> DecodeBase64(std::string_view base64String);

  /// In lower-case hexadecimal.
  static std::string GetMD5(std::string_view text);
  /// In upper-case hexadecimal.
  static std::string GetSHA256(std::string_view data);

  /// The MD5 of "a=1&b=2&" and the key's MD5. The parameters count in the order they were added, unsorted.
  static std::string GetSignDefault(const Orvalis::OrderedMap<std::string, std::string>& parameters,
                                    std::string_view secretKey);
};

}  // namespace CoreKit::Util
