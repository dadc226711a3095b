#include "orvalis/base/http/headers.h"

#include <algorithm>

#include "orvalis/base/error.h"
#include "orvalis/base/text/ascii.h"

namespace Orvalis::http {
namespace {

bool IsToken(std::string_view name) {
  constexpr std::string_view kMarks = "-!#$%&'*+.^_`|~";
  return !name.empty() && std::ranges::all_of(name, [&](char c) {
    return text::IsAsciiLetter(c) || text::IsAsciiDigit(c) || kMarks.find(c) != std::string_view::npos;
  });
}

bool IsControl(unsigned char c) { return (c < ' ' && c != '\t') || c == 0x7F; }

Header CheckedLine(std::string_view name, std::string_view value) {
  if (!Headers::IsValid(name, value)) {
    throw FormatError(IsToken(name) ? "The value of the header " + std::string(name) + " holds a control character."
                                    : "A header name is not valid.");
  }
  return {std::string(name), std::string(text::TrimAscii(value))};
}

auto Named(std::string_view name) {
  return [name](const Header& line) { return text::EqualsIgnoreCase(line.Name, name); };
}

}  // namespace

Headers::Headers(std::initializer_list<Header> headers) {
  for (const auto& [name, value] : headers) Add(name, value);
}

bool Headers::IsValid(std::string_view name, std::string_view value) {
  return IsToken(name) && std::ranges::none_of(value, IsControl);
}

void Headers::Add(std::string_view name, std::string_view value) { lines_.push_back(CheckedLine(name, value)); }

void Headers::Set(std::string_view name, std::string_view value) {
  Header line = CheckedLine(name, value);
  Remove(line.Name);
  lines_.push_back(std::move(line));
}

void Headers::Remove(std::string_view name) { std::erase_if(lines_, Named(name)); }

void Headers::AddMissing(const Headers& defaults) {
  if (defaults.empty()) return;
  std::vector<Header> merged;
  merged.reserve(defaults.lines_.size() + lines_.size());
  std::ranges::copy_if(defaults, std::back_inserter(merged), [&](const Header& line) { return !Contains(line.Name); });
  std::ranges::move(lines_, std::back_inserter(merged));
  lines_ = std::move(merged);
}

std::vector<Header>::const_iterator Headers::Find(std::string_view name) const {
  return std::ranges::find_if(lines_, Named(name));
}

bool Headers::Contains(std::string_view name) const { return Find(name) != end(); }

std::optional<std::string> Headers::First(std::string_view name) const {
  const auto line = Find(name);
  return line == end() ? std::nullopt : std::optional(line->Value);
}

std::vector<std::string> Headers::All(std::string_view name) const {
  std::vector<std::string> values;
  for (const Header& line : lines_) {
    if (Named(name)(line)) values.push_back(line.Value);
  }
  return values;
}

HeaderMap Headers::ToMap() const {
  HeaderMap map;
  for (const auto& [name, value] : lines_) map[Find(name)->Name].push_back(value);
  return map;
}

std::string Headers::ToString() const {
  std::string lines;
  for (const auto& [name, value] : lines_) lines.append(name).append(": ").append(value).append("\r\n");
  return lines;
}

}  // namespace Orvalis::http
