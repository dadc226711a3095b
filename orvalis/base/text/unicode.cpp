/*
 * Decodes and encodes UTF-8, converts to and from UTF-16, and trims and measures text by
 * character. Almost all reading goes through Decode, which consumes the front of a view and
 * reports ill-formed bytes as nothing; TakeCodePoint turns that into U+FFFD for the functions that
 * must go on. Writing goes through AppendUtf8, which puts out well-formed UTF-8 for any number.
 * The functions that return views point into the text they were given and allocate nothing.
 */
#include "orvalis/base/text/unicode.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace Orvalis::text {
namespace {

constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

// Each half of the surrogates spans 0x400 values, so clearing the low ten bits leaves its first:
// 0xDBFF becomes 0xD800.
constexpr bool IsHighSurrogate(char32_t unit) { return (unit & ~0x3FFu) == kFirstHighSurrogate; }
constexpr bool IsLowSurrogate(char32_t unit) { return (unit & ~0x3FFu) == kFirstLowSurrogate; }
constexpr std::size_t UnitsOf(char32_t codePoint) { return codePoint >= kFirstSupplementary ? 2 : 1; }

/// Removes one character, or gives nothing and removes the longest run that could still have begun one.
std::optional<char32_t> Decode(std::string_view& text) {
  // Reads the front unchecked, so the text must not be empty.
  const auto lead = static_cast<std::uint8_t>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  // 80 to BF only continue a character, C0 and C1 could only start overlong forms, and F5 upwards
  // lies beyond U+10FFFF.
  if (lead < 0xC2 || lead > 0xF4) return std::nullopt;

  // A narrower range for the second byte rules out overlong forms, surrogates and numbers beyond Unicode.
  int lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  int highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // Keeps the payload of the lead byte: five bits with one byte following, four with two, three
  // with three.
  char32_t codePoint = lead & (0x3F >> following);
  for (; following > 0; --following) {
    // At the end of the text 0 stands in, which is below any lower bound and so fails the range
    // check.
    const int next = text.empty() ? 0 : static_cast<std::uint8_t>(text.front());
    // The offending byte stays in the text, as it may begin a character: E2 82 41 loses E2 82, and
    // 41 is read next.
    if (next < lowest || next > highest) return std::nullopt;
    codePoint = codePoint << 6 | (next & 0x3F);
    text.remove_prefix(1);
    // Only the second byte has a narrowed range; later ones may be anything from 80 to BF.
    lowest = 0x80;
    highest = 0xBF;
  }
  return codePoint;
}

/// Most texts are, and this tells it eight bytes at a time.
bool IsAscii(std::string_view text) {
  std::uint64_t bits = 0;
  for (std::uint64_t word = 0; text.size() >= sizeof word; text.remove_prefix(sizeof word)) {
    // Copied rather than read through a cast pointer, since the text may lie at any alignment.
    std::memcpy(&word, text.data(), sizeof word);
    bits |= word;
  }
  for (const char rest : text) bits |= static_cast<std::uint8_t>(rest);
  // A byte outside ASCII has its top bit set, and the OR has kept that bit from whichever word
  // held it.
  return (bits & 0x8080808080808080) == 0;
}

/// The longest run of characters from the start that `accept(codePoint, offset of its end)` takes one by one.
std::string_view TakeWhile(std::string_view text, auto accept) {
  std::size_t size = 0;
  // The size is updated in the loop's last clause, which `break` skips, so a refused character is
  // left out.
  for (std::string_view rest = text; !rest.empty(); size = text.size() - rest.size()) {
    const char32_t codePoint = TakeCodePoint(rest);
    if (!accept(codePoint, text.size() - rest.size())) break;
  }
  return text.substr(0, size);
}

}  // namespace

// A real U+FFFD in the text gives the same result as an ill-formed run. Callers that must tell
// them apart use IsValidUtf8.
char32_t TakeCodePoint(std::string_view& text) { return Decode(text).value_or(kReplacementCharacter); }

void AppendUtf8(std::string& text, char32_t codePoint) {
  if (codePoint > kLastCodePoint || IsHighSurrogate(codePoint) || IsLowSurrogate(codePoint)) {
    codePoint = kReplacementCharacter;
  }
  constexpr char32_t kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
  // Counts the bytes after the lead. U+20AC passes two of the three tests, so it gets lead E2 and
  // then 82 and AC.
  int following = (codePoint >= 0x80) + (codePoint >= 0x800) + (codePoint >= kFirstSupplementary);
  text += static_cast<char>(kLeadBits[following] | codePoint >> 6 * following);
  while (following-- > 0) text += static_cast<char>(0x80 | (codePoint >> 6 * following & 0x3F));
}

std::u32string ToCodePoints(std::string_view text) {
  std::u32string codePoints;
  while (!text.empty()) codePoints += TakeCodePoint(text);
  return codePoints;
}

std::string FromCodePoints(std::u32string_view codePoints) {
  std::string text;
  for (const char32_t codePoint : codePoints) AppendUtf8(text, codePoint);
  return text;
}

bool IsValidUtf8(std::string_view text) {
  // Settles plain ASCII without decoding it.
  if (IsAscii(text)) return true;
  while (!text.empty()) {
    if (!Decode(text)) return false;
  }
  return true;
}

std::string RepairUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string repaired;
  while (!text.empty()) AppendUtf8(repaired, TakeCodePoint(text));
  return repaired;
}

std::string_view StripBom(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  return text.starts_with(kBom) ? text.substr(kBom.size()) : text;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  while (!text.empty()) {
    const char32_t codePoint = TakeCodePoint(text);
    if (codePoint < kFirstSupplementary) {
      units += static_cast<char16_t>(codePoint);
    } else {
      // U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give D83D. Its low ten bits, 0x200,
      // are the same with or without the subtraction and give DE00.
      units += static_cast<char16_t>(kFirstHighSurrogate + ((codePoint - kFirstSupplementary) >> 10));
      units += static_cast<char16_t>(kFirstLowSurrogate + (codePoint & 0x3FF));
    }
  }
  return units;
}

std::string FromUtf16(std::u16string_view units) {
  std::string text;
  for (std::size_t at = 0; at < units.size(); ++at) {
    char32_t codePoint = units[at];
    if (IsHighSurrogate(codePoint) && at + 1 < units.size() && IsLowSurrogate(units[at + 1])) {
      // Advances `at` past the low half as well. A surrogate without its partner skips this and
      // becomes U+FFFD in AppendUtf8.
      codePoint = kFirstSupplementary + ((codePoint & 0x3FF) << 10 | (units[++at] & 0x3FF));
    }
    AppendUtf8(text, codePoint);
  }
  return text;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t length = 0;
  while (!text.empty()) length += UnitsOf(TakeCodePoint(text));
  return length;
}

std::string_view Utf16Substring(std::string_view text, std::size_t start, std::size_t count) {
  std::size_t position = 0;
  while (!text.empty() && position < start) position += UnitsOf(TakeCodePoint(text));
  return TakeWhile(text, [&](char32_t codePoint, std::size_t) {
    position += UnitsOf(codePoint);
    // Measured from `start`, not from the first character kept. In an "a", an emoji and a "b",
    // start 1 with count 1 gives nothing, since the emoji ends two units on.
    return position - start <= count;
  });
}

bool IsWhiteSpace(char32_t codePoint) {
  constexpr std::u32string_view kSingles = U" \x85\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
  return (codePoint >= U'\t' && codePoint <= U'\r') || (codePoint >= U'\u2000' && codePoint <= U'\u200A') ||
         kSingles.find(codePoint) != std::u32string_view::npos;
}

bool IsBlank(std::string_view text) { return TrimStart(text).empty(); }

std::string_view Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

std::string_view TrimStart(std::string_view text) {
  return text.substr(TakeWhile(text, [](char32_t codePoint, std::size_t) { return IsWhiteSpace(codePoint); }).size());
}

std::string_view TrimEnd(std::string_view text) {
  std::size_t size = 0;
  // Characters are decoded forwards only, so this walks the whole text and remembers where the
  // last one that is not white space ended.
  for (std::string_view rest = text; !rest.empty();) {
    if (!IsWhiteSpace(TakeCodePoint(rest))) size = text.size() - rest.size();
  }
  return text.substr(0, size);
}

}  // namespace Orvalis::text
