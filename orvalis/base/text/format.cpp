#include "orvalis/base/text/format.h"

#include <charconv>

namespace Orvalis::text {
namespace {

struct Placeholder {
  std::size_t Index = 0;
  std::string_view Style;
  std::size_t Length = 0;
};

std::optional<Placeholder> LeadingPlaceholder(std::string_view pattern) {
  if (!pattern.starts_with('{')) return std::nullopt;
  const std::size_t close = pattern.find_first_of("{}", 1);
  if (close == std::string_view::npos || pattern[close] != '}') return std::nullopt;

  Placeholder placeholder{.Length = close + 1};
  const char* const end = pattern.data() + close;
  const auto [stop, error] = std::from_chars(pattern.data() + 1, end, placeholder.Index);
  if (error != std::errc() || (stop != end && *stop != ':')) return std::nullopt;
  if (stop != end) placeholder.Style = {stop + 1, end};
  return placeholder;
}

}  // namespace

std::string detail::FillIn(std::string_view pattern, std::span<const FormatArg> args) {
  if (args.empty()) return std::string(pattern);
  std::string text;
  while (!pattern.empty()) {
    if (const auto placeholder = LeadingPlaceholder(pattern); placeholder && placeholder->Index < args.size()) {
      text += args[placeholder->Index].Print(placeholder->Style);
      pattern.remove_prefix(placeholder->Length);
    } else {
      text += pattern.front();
      pattern.remove_prefix(pattern.starts_with("{{") || pattern.starts_with("}}") ? 2 : 1);
    }
  }
  return text;
}

std::optional<int> detail::DecimalsOf(std::string_view style) {
  if (style == "0") return 0;
  if (!style.starts_with("0.") || style.find_first_not_of('0', 2) != std::string_view::npos) return std::nullopt;
  return static_cast<int>(style.size() - 2);
}

}  // namespace Orvalis::text
