/*
 * Rewrites a pattern into PCRE2's syntax, compiles it once and runs searches over UTF-8 text. A
 * Regex holds one constant Program, the compiled code with its limits, while each call makes its
 * own Search for the state that changes: match data, offset and masked text. Search steps from
 * match to match, and Find and FindAll hand out its results as views of the caller's text, which
 * therefore has to outlive them. Replace builds its string from what FindAll gives.
 */
#include "orvalis/base/text/regex.h"

// Has to stand before pcre2.h, where it makes the unsuffixed names mean the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>
#include <new>

#include "orvalis/base/error.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/base/text/unicode.h"

namespace Orvalis::text {
namespace {

// PCRE2 takes this limit in KiB, so the value is 64 MiB.
constexpr std::uint32_t kHeapLimitKiB = 64 * 1024;
// Bounds backtracking: `(a+)+$` on a long run of `a` with a `b` after it ends in an error instead
// of trying every split.
constexpr std::uint32_t kStepLimit = 10'000'000;

template <auto Free>
struct Deleter {
  void operator()(auto* object) const { Free(object); }
};
template <class T, auto Free>
using Owned = std::unique_ptr<T, Deleter<Free>>;

template <class T>
T* Allocated(T* object) {
  if (!object) throw std::bad_alloc();
  return object;
}

// An empty view may hold a null pointer, so PCRE2 gets the address of a literal instead.
PCRE2_SPTR Units(std::string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data()); }

std::string ErrorText(int code) {
  // Zeroed, so it reads as a terminated string even if PCRE2 writes nothing.
  PCRE2_UCHAR buffer[256] = {};
  pcre2_get_error_message(code, buffer, sizeof buffer);
  return reinterpret_cast<const char*>(buffer);
}

/// PCRE2's own `\w` takes "²" and refuses the accents of Vietnamese, and it calls `[\w-.]` a bad range.
std::string ToPcre2Syntax(std::string_view pattern) {
  // Bare set contents, to fit both into brackets already open and into a pair of its own.
  const std::string word = R"(\p{L}\p{Mn}\p{Nd}\p{Pc})";
  std::string result;
  bool inBrackets = false;
  while (!pattern.empty()) {
    // An escape is one token, so `\[` and `\]` leave `inBrackets` alone. A lone backslash at the
    // end passes through for PCRE2 to refuse.
    const std::string_view token = pattern.substr(0, pattern.front() == '\\' ? 2 : 1);
    pattern.remove_prefix(token.size());
    if (token == "[") inBrackets = true;
    if (token == "]") inBrackets = false;

    if (token == R"(\w)") {
      result += inBrackets ? word : "[" + word + "]";
    } else if (token == R"(\W)" && !inBrackets) {
      result += "[^" + word + "]";
    } else {
      result += token;
    }
    const bool isClass = token.size() == 2 && Contains("wWdDsS", token.substr(1));
    // `[\w-.]` becomes `[\p{L}\p{Mn}\p{Nd}\p{Pc}\-.]`.
    if (inBrackets && isClass && pattern.starts_with('-')) result += '\\';
  }
  return result;
}

/// Makes the text valid UTF-8 without moving anything, so that offsets into it hold for the text as given.
std::string MaskIllFormedBytes(std::string_view text) {
  constexpr char kSubstitute = '\x1A';
  std::string masked;
  masked.reserve(text.size());
  while (!text.empty()) {
    const char* const start = text.data();
    TakeCodePoint(text);
    const std::string_view character(start, text.data());
    // TakeCodePoint gives U+FFFD for an ill-formed run and for a real U+FFFD alike, so the bytes
    // it removed are checked themselves.
    if (IsValidUtf8(character)) {
      masked += character;
    } else {
      // One substitute for each byte: E2 82 before `a` becomes two, and `a` stays at offset 2.
      masked.append(character.size(), kSubstitute);
    }
  }
  return masked;
}

void AppendReplacement(std::string& out, std::string_view replacement, const Match& match) {
  while (!replacement.empty()) {
    const char next = replacement.size() > 1 && replacement.front() == '$' ? replacement[1] : '\0';
    const auto group = static_cast<std::size_t>(next - '0');
    // A group that the pattern lacks stays as text: with one group, `$2` is copied as it is, while
    // `$12` gives group 1 and then `2`.
    const bool isGroup = IsAsciiDigit(next) && group < match.Groups.size();
    out += isGroup ? match.Groups[group].Value : replacement.substr(0, 1);
    replacement.remove_prefix(isGroup || next == '$' ? 2 : 1);
  }
}

}  // namespace

struct Regex::Program {
  Owned<pcre2_code, pcre2_code_free> Code;
  Owned<pcre2_match_context, pcre2_match_context_free> Limits;
};

/// Walks the matches in one text.
class Regex::Search {
 public:
  // Keeps a reference to the program and a view of the text, so both have to outlive the search.
  // `masked_` stays empty for valid text, which is then searched without a copy.
  Search(const Program& program, std::string_view text)
      : program_(program),
        text_(text),
        masked_(IsValidUtf8(text) ? std::string() : MaskIllFormedBytes(text)),
        data_(Allocated(pcre2_match_data_create_from_pattern(program.Code.get(), nullptr))) {}

  /// Moves to the next match, if there is one.
  bool Advance(std::uint32_t anchors = 0) {
    // Masking keeps the length, so `text_.size()` holds for either text. It also makes it correct
    // to skip PCRE2's own UTF check.
    const int result = pcre2_match(program_.Code.get(), Units(masked_.empty() ? text_ : masked_), text_.size(), offset_,
                                   anchors | PCRE2_NO_UTF_CHECK | (wasEmpty_ ? PCRE2_NOTEMPTY_ATSTART : 0), data_.get(),
                                   program_.Limits.get());
    if (result == PCRE2_ERROR_NOMATCH) return false;
    // Any other negative code ends up here, the heap and the match limit among them.
    if (result < 0) throw TimeoutError("The regular expression gave up: " + ErrorText(result));
    const Capture whole = Group(0);
    offset_ = whole.End();
    // After an empty match the offset has not moved, so the next search refuses an empty match
    // there. `a*` on "baa" gives "" at 0, "aa" at 1 and "" at 3, then stops.
    wasEmpty_ = whole.Value.empty();
    return true;
  }

  Match Current() const {
    Match match{Group(0)};
    for (std::uint32_t group = 0; group < pcre2_get_ovector_count(data_.get()); ++group) {
      match.Groups.push_back(Group(group));
    }
    return match;
  }

 private:
  Capture Group(std::uint32_t number) const {
    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data_.get()) + std::size_t{2} * number;
    // Checked first, because the unset mark is no offset and substr would throw on it.
    if (bounds[0] == PCRE2_UNSET) return {};
    return {text_.substr(bounds[0], bounds[1] - bounds[0]), bounds[0], true};
  }

  const Program& program_;
  std::string_view text_;
  std::string masked_;
  Owned<pcre2_match_data, pcre2_match_data_free> data_;
  std::size_t offset_ = 0;
  bool wasEmpty_ = false;
};

Regex::Regex(std::string_view pattern, RegexOptions options) {
  const std::string source = ToPcre2Syntax(pattern);
  // `\C` is banned because it takes a single byte and could end a match inside a character.
  const std::uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_NEVER_BACKSLASH_C |
                              (options.IgnoreCase ? PCRE2_CASELESS : 0) | (options.Multiline ? PCRE2_MULTILINE : 0) |
                              (options.DotAll ? PCRE2_DOTALL : 0);
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  auto program = std::make_shared<Program>();
  program->Code.reset(pcre2_compile(Units(source), source.size(), flags, &error, &errorOffset, nullptr));
  if (!program->Code) {
    throw ArgumentError("Invalid regular expression \"" + std::string(pattern) + "\": " + ErrorText(error));
  }
  program->Limits.reset(Allocated(pcre2_match_context_create(nullptr)));
  pcre2_set_heap_limit(program->Limits.get(), kHeapLimitKiB);
  pcre2_set_match_limit(program->Limits.get(), kStepLimit);
  // Set last, so a constructor that throws leaves no half-built program behind.
  program_ = std::move(program);
}

bool Regex::IsMatch(std::string_view text) const { return Search(*program_, text).Advance(); }

bool Regex::MatchesWhole(std::string_view text) const {
  // The anchors take part in the matching: `a|ab` accepts "ab" whole, though Find would give just
  // "a".
  return Search(*program_, text).Advance(PCRE2_ANCHORED | PCRE2_ENDANCHORED);
}

std::optional<Match> Regex::Find(std::string_view text) const {
  Search search(*program_, text);
  return search.Advance() ? std::optional(search.Current()) : std::nullopt;
}

std::vector<Match> Regex::FindAll(std::string_view text) const {
  std::vector<Match> matches;
  for (Search search(*program_, text); search.Advance();) matches.push_back(search.Current());
  return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
  std::string result;
  std::size_t copied = 0;
  for (const Match& match : FindAll(text)) {
    // Copies the text between the previous match and this one; what follows the last match is
    // added after the loop.
    result += text.substr(copied, match.Offset - copied);
    AppendReplacement(result, replacement, match);
    copied = match.End();
  }
  return result.append(text.substr(copied));
}

}  // namespace Orvalis::text
