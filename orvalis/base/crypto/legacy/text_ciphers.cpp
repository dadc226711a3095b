/*
 * Scrambles text by XOR and wraps DES-CBC in Base64, with keys derived from plain text.
 */
#include "orvalis/base/crypto/legacy/text_ciphers.h"

#include <algorithm>

#include "orvalis/base/crypto/base64.h"
#include "orvalis/base/crypto/cipher.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/base/text/unicode.h"

namespace Orvalis::crypto {
namespace {

// The text "key" gives its three letters and five zero bytes; units after the eighth are ignored.
DesBlock BlockOf(std::string_view source) {
  DesBlock block{};
  std::ranges::transform(text::ToUtf16(source).substr(0, block.size()), block.begin(),
                         [](char16_t unit) { return static_cast<std::uint8_t>(unit < 0x80 ? unit : u'?'); });
  return block;
}

}  // namespace

std::string XorScramble(std::string_view input, std::string_view password) {
  const std::u16string units = text::ToUtf16(password);
  // The loop takes its index modulo the password's length, which must not be zero.
  if (units.empty()) throw ArgumentError("The scrambler's password is empty.");

  std::string output(input);
  for (std::size_t i = 0; i < output.size(); ++i) {
    // The last term depends on the position alone, so a second run cancels it: it is 14 at index 7
    // and at most 56, at index 14. ASCII input and password thus stay below 128.
    output[i] = static_cast<char>(output[i] ^ units[i % units.size()] ^ (i % 15) * (i % 5));
  }
  return text::RepairUtf8(output);
}

std::string EncryptDesText(std::string_view clearText, std::string_view keyText, std::string_view ivText) {
  return EncodeBase64(EncryptDesCbc(AsBytes(clearText), BlockOf(keyText), BlockOf(ivText)));
}

std::string DecryptDesText(std::string_view cipherText, std::string_view keyText, std::string_view ivText) {
  try {
    // The cipher text is a whole text file, which an editor may have given a mark of its own.
    return text::DecodeText(DecryptDesCbc(DecodeBase64(text::StripBom(cipherText)), BlockOf(keyText), BlockOf(ivText)));
  } catch (const Error&) {
    // Bad Base64 and bad padding end in the same message, with the original exception kept as the
    // cause.
    throw CryptoError("密钥错误,数据包解密失败.", std::current_exception());
  }
}

}  // namespace Orvalis::crypto
