#include "orvalis/base/text/guid.h"

#include <algorithm>
#include <bit>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/encoding.h"

namespace Orvalis {
namespace {

constexpr std::array<std::size_t, 4> kHyphens = {8, 13, 18, 23};
constexpr std::size_t kDigitCount = 32;
constexpr std::size_t kHyphenatedLength = kDigitCount + kHyphens.size();

bool IsBracketed(std::string_view text) {
  return text.size() == kHyphenatedLength + 2 &&
         ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')'));
}

bool IsHyphenated(std::string_view text) {
  return text.size() == kHyphenatedLength &&
         std::ranges::all_of(kHyphens, [text](std::size_t at) { return text[at] == '-'; });
}

}  // namespace

Guid Guid::New() {
  const std::array halves = {Runtime::Current().RandomBits(), Runtime::Current().RandomBits()};
  Guid guid;
  guid.bytes_ = std::bit_cast<decltype(bytes_)>(halves);
  guid.bytes_[6] = (guid.bytes_[6] & 0x0F) | 0x40;  // The version.
  guid.bytes_[8] = (guid.bytes_[8] & 0x3F) | 0x80;  // The variant.
  return guid;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
  text = text::TrimAscii(text);
  std::string digits(IsBracketed(text) ? text.substr(1, kHyphenatedLength) : text);
  if (IsHyphenated(digits)) std::erase(digits, '-');

  const std::optional<Bytes> bytes = digits.size() == kDigitCount ? text::ParseHex(digits) : std::nullopt;
  if (!bytes) return std::nullopt;
  Guid guid;
  std::ranges::copy(*bytes, guid.bytes_.begin());
  return guid;
}

Guid Guid::Parse(std::string_view text) {
  if (const auto guid = TryParse(text)) return *guid;
  throw FormatError("The text is not a GUID.");
}

std::string Guid::ToString() const {
  std::string text = ToCompactString();
  for (const std::size_t at : kHyphens) text.insert(at, "-");
  return text;
}

std::string Guid::ToCompactString() const { return text::ToHex(bytes_); }

}  // namespace Orvalis
