#include "orvalis/base/crypto/base64.h"

#include <algorithm>
#include <array>

namespace Orvalis::crypto {
namespace {

constexpr std::string_view kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrlSafe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr std::uint8_t kForeign = 0xFF;
constexpr auto kDigitValues = [] {
  std::array<std::uint8_t, 256> values;
  values.fill(kForeign);
  for (std::size_t value = 0; value < kStandard.size(); ++value) {
    values[static_cast<std::uint8_t>(kStandard[value])] = static_cast<std::uint8_t>(value);
  }
  return values;
}();

std::string EncodeUnpadded(ByteView bytes, std::string_view alphabet) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::uint32_t bits = 0;
  int pending = 0;
  for (const std::uint8_t byte : bytes) {
    bits = bits << 8 | byte;
    for (pending += 8; pending >= 6; pending -= 6) text += alphabet[bits >> (pending - 6) & 0x3F];
  }
  if (pending > 0) text += alphabet[bits << (6 - pending) & 0x3F];
  return text;
}

std::string Pad(std::string text) {
  text.resize((text.size() + 3) / 4 * 4, '=');
  return text;
}

[[noreturn]] void Refuse() { throw FormatError("The text is not valid Base64."); }

}  // namespace

std::string EncodeBase64(ByteView bytes) { return Pad(EncodeUnpadded(bytes, kStandard)); }

Bytes DecodeBase64(std::string_view text) {
  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  int pending = 0;
  std::size_t padding = 0;
  for (const char c : text) {
    if (const std::uint8_t value = kDigitValues[static_cast<std::uint8_t>(c)]; value != kForeign && padding == 0) {
      bits = bits << 6 | value;
      pending += 6;
      if (pending < 8) continue;
      pending -= 8;
      bytes.push_back(static_cast<std::uint8_t>(bits >> pending));
    } else if (c == '=') {
      ++padding;
    } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
      Refuse();
    }
  }
  // Each '=' stands for two bits left over; six would be a digit without a byte.
  if (pending == 6 || padding * 2 != static_cast<std::size_t>(pending)) Refuse();
  return bytes;
}

std::string EncodeBase64Url(ByteView bytes) { return EncodeUnpadded(bytes, kUrlSafe); }

Bytes DecodeBase64Url(std::string_view text) { return DecodeBase64(Base64UrlToBase64(text)); }

std::string Base64UrlToBase64(std::string_view text) {
  std::string standard(text);
  std::ranges::replace(standard, '-', '+');
  std::ranges::replace(standard, '_', '/');
  return Pad(std::move(standard));
}

}  // namespace Orvalis::crypto
