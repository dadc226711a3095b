#include "orvalis/native_bridge/ciphers/crypt_util.h"

#include <fmt/core.h>

#include "orvalis/base/crypto/base64.h"
#include "orvalis/base/crypto/cipher.h"
#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/native_bridge/ciphers/kit_keys.h"
#include "orvalis/platform/device/console.h"

namespace CoreKit::Util {

using namespace Orvalis;

std::string EncryptHandler::Encrypt(std::string_view cleartext, std::string_view password) {
  return crypto::EncryptDesText(cleartext, password, IvText());
}

std::string EncryptHandler::Decrypt(std::string_view ciphertext, std::string_view password) {
  return crypto::DecryptDesText(ciphertext, password, IvText());
}

std::string XorCrypt::Encrypt(std::string_view clearText, std::string_view password) {
  return crypto::XorScramble(clearText, password);
}

std::string CryptUtil::DecryptAES(std::string_view cyphertext, std::string_view password) {
  return text::RepairUtf8(AsText(crypto::DecryptAesEcb(crypto::DecodeBase64(cyphertext), AsBytes(password))));
}

std::string CryptUtil::DecryptAESBase64URL(std::string_view cyphertext, std::string_view password) {
  return DecryptAES(ConvertBase64URL2Base64(cyphertext), password);
}

std::string CryptUtil::ConvertBase64URL2Base64(std::string_view base64URL) {
  return crypto::Base64UrlToBase64(base64URL);
}

std::optional<std::string> CryptUtil::DecodeBase64(std::string_view base64String) {
  if (base64String.empty()) {
    console::Error("输入字符串为空或null。");
    return std::nullopt;
  }
  try {
    return text::RepairUtf8(AsText(crypto::DecodeBase64(base64String)));
  } catch (const FormatError&) {
    console::Error("输入的字符串不是有效的Base64格式。");
  } catch (const std::exception& error) {
    console::Error(fmt::format("解码过程中发生错误: {}", error.what()));
  }
  return std::nullopt;
}

std::string CryptUtil::GetMD5(std::string_view text) {
  return text::ToHex(crypto::Digest(crypto::DigestAlgorithm::Md5, AsBytes(text)));
}

std::string CryptUtil::GetSHA256(std::string_view data) {
  return text::ToUpperHex(crypto::Digest(crypto::DigestAlgorithm::Sha256, AsBytes(data)));
}

std::string CryptUtil::GetSignDefault(const OrderedMap<std::string, std::string>& parameters,
                                      std::string_view secretKey) {
  std::string signedText;
  for (const auto& [key, value] : parameters) signedText += fmt::format("{0}={1}&", key, value);
  return GetMD5(signedText + GetMD5(secretKey));
}

}  // namespace CoreKit::Util
