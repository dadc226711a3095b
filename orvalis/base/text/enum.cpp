#include "orvalis/base/text/enum.h"

#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/number.h"

namespace Orvalis::detail {

const EnumEntry* FindEnumEntry(std::span<const EnumEntry> entries, std::int64_t value) {
  for (const EnumEntry& entry : entries) {
    if (entry.Value == value) return &entry;
  }
  return nullptr;
}

std::string NameEnumValue(std::span<const EnumEntry> entries, std::int64_t value) {
  const EnumEntry* entry = FindEnumEntry(entries, value);
  return entry ? std::string(entry->Name) : std::to_string(value);
}

std::optional<std::int64_t> ParseEnumValue(std::span<const EnumEntry> entries, std::string_view text, bool ignoreCase) {
  text = text::TrimAscii(text);
  std::optional<std::int64_t> inOtherCase;
  for (const EnumEntry& entry : entries) {
    if (entry.Name == text) return entry.Value;
    if (ignoreCase && !inOtherCase && text::EqualsIgnoreCase(entry.Name, text)) inOtherCase = entry.Value;
  }
  return inOtherCase ? inOtherCase : text::ParseNumber<std::int64_t>(text);
}

}  // namespace Orvalis::detail
