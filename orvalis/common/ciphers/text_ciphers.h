#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/crypto/legacy/rsa_text.h"
#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/common/hub/singleton.h"
#include "orvalis/common/log/log_helper.h"

/// Each family's way to the text ciphers of base/crypto/legacy, whose headers give the formats and the failures. Safe
/// from any thread.
namespace Orvalis::Common {

/// An absent text gives an empty result either way. An empty cipher text is a failure.
template <class Family>
class ORVALIS_API BasicDESCrypt final : public Singleton<BasicDESCrypt<Family>> {
 public:
  std::string Encrypt(std::optional<std::string_view> clearText, std::string_view key, std::string_view iv) const {
    return clearText ? crypto::EncryptDesText(*clearText, key, iv) : std::string();
  }

  /// A failure is also written to the family's log.
  std::string Decrypt(std::optional<std::string_view> cipherText, std::string_view key, std::string_view iv) const {
    try {
      return cipherText ? crypto::DecryptDesText(*cipherText, key, iv) : std::string();
    } catch (const crypto::CryptoError& error) {
      LogOf<Family>().LogError("Decrypt err " + Describe(error.Cause()));
      throw;
    }
  }
};

template <class Family>
class ORVALIS_API BasicRSACrypt final : public Singleton<BasicRSACrypt<Family>> {
 public:
  std::string Encrypt(std::string_view content, std::string_view xmlPublicKey) const {
    return crypto::EncryptRsaText(content, xmlPublicKey);
  }
  std::string Decrypt(std::string_view content, std::string_view xmlPrivateKey) const {
    return crypto::DecryptRsaText(content, xmlPrivateKey);
  }
};

/// Both directions are the same operation, and the second password takes no part in it.
template <class Family>
class ORVALIS_API BasicXORCrypt final : public Singleton<BasicXORCrypt<Family>> {
 public:
  std::string Encrypt(std::string_view clearText, std::string_view password,
                      std::string_view /*password2*/ = {}) const {
    return crypto::XorScramble(clearText, password);
  }
  std::string Decrypt(std::string_view cypherText, std::string_view password,
                      std::string_view /*password2*/ = {}) const {
    return crypto::XorScramble(cypherText, password);
  }
};

}  // namespace Orvalis::Common

namespace Orvalis::Utils {
using DESCrypt = Common::BasicDESCrypt<Common::CommonFamily>;
using RSACrypt = Common::BasicRSACrypt<Common::CommonFamily>;
using XORCrypt = Common::BasicXORCrypt<Common::CommonFamily>;
}  // namespace Orvalis::Utils

namespace Orvalis::Services::Accounts::Utils {
using DESCrypt = Common::BasicDESCrypt<Common::AccountFamily>;
using RSACrypt = Common::BasicRSACrypt<Common::AccountFamily>;
using XORCrypt = Common::BasicXORCrypt<Common::AccountFamily>;
}  // namespace Orvalis::Services::Accounts::Utils
