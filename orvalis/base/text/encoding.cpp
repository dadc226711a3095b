#include "orvalis/base/text/encoding.h"

#include <bit>
#include <charconv>

#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/unicode.h"

namespace Orvalis::text {
namespace {

constexpr std::string_view kLowerDigits = "0123456789abcdef";
constexpr std::string_view kUpperDigits = "0123456789ABCDEF";

void AppendHex(std::string& out, ByteView bytes, std::string_view digits) {
  for (const std::uint8_t byte : bytes) {
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
  }
}

/// The byte that the first two characters spell.
std::optional<std::uint8_t> LeadingHexByte(std::string_view text) {
  if (text.size() < 2) return std::nullopt;
  std::uint8_t byte = 0;
  const char* const end = text.data() + 2;
  if (std::from_chars(text.data(), end, byte, 16).ptr != end) return std::nullopt;
  return byte;
}

bool IsUnreserved(char c) {
  return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

std::string ReadUtf16(ByteView bytes, std::endian order) {
  const std::size_t high = order == std::endian::big ? 0 : 1;
  std::u16string units;
  for (; bytes.size() >= 2; bytes = bytes.subspan(2))
    units += static_cast<char16_t>(bytes[high] << 8 | bytes[1 - high]);
  return FromUtf16(units);
}

}  // namespace

std::string DecodeText(ByteView bytes) {
  if (AsText(bytes).starts_with("\xFF\xFE")) return ReadUtf16(bytes.subspan(2), std::endian::little);
  if (AsText(bytes).starts_with("\xFE\xFF")) return ReadUtf16(bytes.subspan(2), std::endian::big);
  return RepairUtf8(StripBom(AsText(bytes)));
}

std::string ToHex(ByteView bytes) {
  std::string hex;
  AppendHex(hex, bytes, kLowerDigits);
  return hex;
}

std::string ToUpperHex(ByteView bytes) {
  std::string hex;
  AppendHex(hex, bytes, kUpperDigits);
  return hex;
}

std::optional<Bytes> ParseHex(std::string_view digits) {
  Bytes bytes;
  bytes.reserve(digits.size() / 2);
  for (; !digits.empty(); digits.remove_prefix(2)) {
    const auto byte = LeadingHexByte(digits);
    if (!byte) return std::nullopt;
    bytes.push_back(*byte);
  }
  return bytes;
}

std::string PercentEncode(std::string_view text) {
  std::string encoded;
  for (const char& c : text) {
    if (IsUnreserved(c)) {
      encoded += c;
    } else {
      encoded += '%';
      AppendHex(encoded, AsBytes({&c, 1}), kUpperDigits);
    }
  }
  return encoded;
}

std::string PercentDecode(std::string_view text) {
  std::string decoded;
  while (!text.empty()) {
    const auto escaped = text.front() == '%' ? LeadingHexByte(text.substr(1)) : std::nullopt;
    decoded += escaped ? static_cast<char>(*escaped) : text.front();
    text.remove_prefix(escaped ? 3 : 1);
  }
  return decoded;
}

}  // namespace Orvalis::text
