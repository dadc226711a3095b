#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"

namespace Orvalis::text {

/// A piece of the searched text, which it points into.
struct ORVALIS_API Capture {
  std::string_view Value;
  /// In bytes.
  std::size_t Offset = 0;
  /// False for a group that took no part in the match; its value is empty.
  bool Matched = false;

  std::size_t End() const { return Offset + Value.size(); }
};

/// One match: as a `Capture`, the whole of it.
struct ORVALIS_API Match : Capture {
  /// By number, so the first is the whole match again.
  std::vector<Capture> Groups;
};

struct ORVALIS_API RegexOptions {
  bool IgnoreCase = false;
  /// `^` and `$` match at every line.
  bool Multiline = false;
  /// `.` matches a line feed too.
  bool DotAll = false;
};

/// A Perl-style regular expression over UTF-8 that any number of threads may use at once.
///
/// Classes know Unicode: `\w` is a letter, non-spacing mark, decimal digit or connector. A hyphen after such a class
/// in brackets, as in `[\w-.]`, is literal. `$` also matches before a final line feed. An ill-formed byte in the text
/// counts as one control character. A search that would take unreasonable time or memory throws `TimeoutError`.
class ORVALIS_API Regex {
 public:
  /// Throws `ArgumentError` for a malformed pattern.
  explicit Regex(std::string_view pattern, RegexOptions options = {});

  /// Whether it matches anywhere in the text.
  bool IsMatch(std::string_view text) const;
  /// Whether it can match the text from its first byte to its last.
  bool MatchesWhole(std::string_view text) const;

  std::optional<Match> Find(std::string_view text) const;
  std::vector<Match> FindAll(std::string_view text) const;

  /// Replaces every match. In the replacement, "$0" to "$9" stand for the groups and "$$" for a dollar sign.
  std::string Replace(std::string_view text, std::string_view replacement) const;

 private:
  struct Program;
  class Search;

  std::shared_ptr<const Program> program_;
};

}  // namespace Orvalis::text
