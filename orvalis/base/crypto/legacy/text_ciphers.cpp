#include "orvalis/base/crypto/legacy/text_ciphers.h"

#include <algorithm>
#include <bit>

#include "orvalis/base/crypto/base64.h"
#include "orvalis/base/crypto/cipher.h"
#include "orvalis/base/text/unicode.h"

namespace Orvalis::crypto {
namespace {

DesBlock BlockOf(std::string_view source) {
  DesBlock block{};
  std::ranges::transform(text::ToUtf16(source).substr(0, block.size()), block.begin(),
                         [](char16_t unit) { return static_cast<std::uint8_t>(unit < 0x80 ? unit : u'?'); });
  return block;
}

std::string ReadUtf16(ByteView bytes, std::endian order) {
  const std::size_t high = order == std::endian::big ? 0 : 1;
  std::u16string units;
  for (; bytes.size() >= 2; bytes = bytes.subspan(2))
    units += static_cast<char16_t>(bytes[high] << 8 | bytes[1 - high]);
  return text::FromUtf16(units);
}

std::string ReadText(ByteView bytes) {
  if (AsText(bytes).starts_with("\xFF\xFE")) return ReadUtf16(bytes.subspan(2), std::endian::little);
  if (AsText(bytes).starts_with("\xFE\xFF")) return ReadUtf16(bytes.subspan(2), std::endian::big);
  return text::RepairUtf8(text::StripBom(AsText(bytes)));
}

}  // namespace

std::string XorScramble(std::string_view input, std::string_view password) {
  const std::u16string units = text::ToUtf16(password);
  if (units.empty()) throw ArgumentError("The scrambler's password is empty.");

  std::string output(input);
  for (std::size_t i = 0; i < output.size(); ++i) {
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
    return ReadText(DecryptDesCbc(DecodeBase64(text::StripBom(cipherText)), BlockOf(keyText), BlockOf(ivText)));
  } catch (const Error&) {
    throw CryptoError("密钥错误,数据包解密失败.", std::current_exception());
  }
}

}  // namespace Orvalis::crypto
