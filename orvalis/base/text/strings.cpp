/*
 * Cuts text at a separator, and replaces by splitting at the old text and joining the pieces with
 * the new.
 */
#include "orvalis/base/text/strings.h"

namespace Orvalis::text {

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // Skipped for an empty separator, which find would report at 0 without end. "a,,b" gives "a", ""
  // and "b".
  while (!separator.empty()) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) break;
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::vector<std::string> Split(std::string_view text, char separator) { return Split(text, {&separator, 1}); }

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  return Join(Split(text, from), to);
}

}  // namespace Orvalis::text
