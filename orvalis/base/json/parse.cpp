/*
 * Turns JSON text, whole or in pieces, into a `Value`. `Parser` forwards to its `State`, which
 * strips the byte-order mark and leading white space, feeds the rest to Boost's parser and counts
 * lines and bytes for error messages. Boost reports what it finds to `TreeBuilder`, which keeps a
 * stack of open containers and puts each finished value into the one around it. `Finish` must come
 * last, since it ends the input and moves the tree out.
 */
#include "orvalis/base/json/parse.h"

#include <boost/json/basic_parser_impl.hpp>
#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace Orvalis::json {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kWhiteSpace = " \t\r\n";

/// Builds a `Value` from the events of Boost's parser, which fixes the names used here.
class TreeBuilder {
 public:
  using Status = boost::json::error_code;
  using Piece = boost::json::string_view;

  // Boost reads these four limits from its handler. The largest `std::size_t` in effect lifts
  // them, which leaves nesting depth as the limit set in this code.
  static constexpr std::size_t max_array_size = SIZE_MAX;
  static constexpr std::size_t max_object_size = SIZE_MAX;
  static constexpr std::size_t max_string_size = SIZE_MAX;
  static constexpr std::size_t max_key_size = SIZE_MAX;

  // If no value was parsed, this hands out `root_` as it was constructed, which is the result for
  // blank text.
  Value TakeRoot() { return std::move(root_); }

  bool on_array_begin(Status&) { return Open(false); }
  // `Close` runs first and steps back to the enclosing level, so `Add` puts the finished array
  // there.
  bool on_array_end(std::size_t, Status&) { return Add(Close(&Level::items)); }
  bool on_object_begin(Status&) { return Open(true); }
  bool on_object_end(std::size_t, Status&) { return Add(Object(Close(&Level::members))); }

  bool on_key_part(Piece piece, std::size_t, Status&) { return Keep(piece); }
  bool on_key(Piece piece, std::size_t, Status&) {
    // The key waits in its own level while a nested value is built one level deeper. In {"a":[1]},
    // "a" is stored at level 1, 1 goes into level 2, and the closed array then picks up "a".
    levels_[depth_].key = Complete(piece);
    return true;
  }

  bool on_string_part(Piece piece, std::size_t, Status&) { return Keep(piece); }
  bool on_string(Piece piece, std::size_t, Status&) { return Add(Complete(piece)); }

  bool on_number_part(Piece piece, Status&) { return Keep(piece); }
  bool on_int64(std::int64_t number, Piece, Status&) { return AddNumber(number); }
  bool on_uint64(std::uint64_t number, Piece, Status&) { return AddNumber(number); }
  bool on_double(double number, Piece piece, Status& status) {
    // Boost's own result can be off in the last digit, which would change a stored number with every save.
    const std::string digits = Complete(piece);
    // If the number is out of range, `std::from_chars` leaves Boost's result in place, and the
    // next line judges that one.
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (std::isfinite(number)) return Add(number);
    status = boost::json::error::exponent_overflow;
    return false;
  }

  bool on_bool(bool flag, Status&) { return Add(flag); }
  bool on_null(Status&) { return Add(nullptr); }

  bool on_document_begin(Status&) { return true; }
  bool on_document_end(Status&) { return true; }
  bool on_comment_part(Piece, Status&) { return true; }
  bool on_comment(Piece, Status&) { return true; }

 private:
  /// An array or object that is still open.
  struct Level {
    bool isObject = false;
    Array items;
    std::vector<Member> members;
    std::string key;
    /// Neighbours tend to be alike, so the size of the last one saves the next from growing step by step.
    std::size_t sizeHint = 0;
  };

  bool Open(bool isObject) {
    // Level 0 stands for the document itself, so the first container opens at level 1. Closed
    // levels stay in the vector, which lets the next container at that depth reuse their size
    // hint.
    if (++depth_ == levels_.size()) levels_.emplace_back();
    levels_[depth_].isObject = isObject;
    return true;
  }

  template <class Children>
  Children Close(Children Level::* children) {
    constexpr std::size_t kLargestHint = 16;
    Level& level = levels_[depth_--];
    if (!(level.*children).empty()) level.sizeHint = std::min((level.*children).size(), kLargestHint);
    // The level must be left empty, because the next container at this depth starts with it.
    return std::exchange(level.*children, {});
  }

  template <class Content>
  bool Add(Content content) {
    Level& level = levels_[depth_];
    if (depth_ == 0) {
      root_ = std::move(content);
    } else if (level.isObject) {
      // Has an effect on the first child at most, as later calls ask for no more than is already
      // there. After a sibling with 3 members, room for 3 is made at once.
      level.members.reserve(level.sizeHint);
      level.members.emplace_back(std::move(level.key), std::move(content));
    } else {
      level.items.reserve(level.sizeHint);
      level.items.emplace_back(std::move(content));
    }
    return true;
  }

  bool AddNumber(std::integral auto number) {
    // An integer arrives converted, so its kept pieces are dropped. If 1234 were cut after 12, the
    // next string would otherwise begin with "12".
    pieces_.clear();
    return Add(number);
  }

  bool Keep(std::string_view piece) {
    pieces_ += piece;
    return true;
  }

  // Joins the last piece to those kept from earlier chunks and empties the buffer for the next
  // key, string or number.
  std::string Complete(std::string_view lastPiece) {
    if (pieces_.empty()) return std::string(lastPiece);
    pieces_ += lastPiece;
    return std::exchange(pieces_, {});
  }

  std::vector<Level> levels_{1};
  std::size_t depth_ = 0;
  std::string pieces_;
  Value root_;
};

std::string Explain(const boost::json::error_code& status) {
  if (status == boost::json::error::incomplete) return "the text ends too early";
  if (status == boost::json::error::too_deep) return fmt::format("more than {} levels of nesting", kMaxDepth);
  if (status == boost::json::error::syntax) return "an unexpected character or invalid UTF-8";
  if (status == boost::json::error::exponent_overflow) return "a number is too large";
  return status.message();
}

}  // namespace

class Parser::State {
 public:
  explicit State(Trailing trailing) : trailing_(trailing) {}

  void Feed(std::string_view chunk) {
    if (!started_) chunk = SkipPreamble(chunk);
    // Once the value is complete, later chunks bypass the parser and go straight to the check for
    // trailing text.
    if (!chunk.empty() && !Done()) chunk = Write(chunk, true);
    if (trailing_ == Trailing::Refuse && !SkipWhiteSpace(chunk).empty()) Fail("more text follows the value");
  }

  bool Done() const { return parser_.done(); }

  Value Finish() {
    // Catches input that ends inside the byte-order mark, where `started_` is still false and the
    // parser would never be asked.
    RequireWholeMark();
    // Tells the parser that nothing follows. This completes a top-level number such as 12, which
    // might have gone on in another chunk, and reports an unclosed container.
    if (started_ && !Done()) Write("", false);
    return parser_.handler().TakeRoot();
  }

 private:
  /// Passes over the byte-order mark and the white space before the value.
  std::string_view SkipPreamble(std::string_view chunk) {
    // `offset_` equals `markBytes_` only while nothing but mark bytes has passed, so a mark after
    // white space is not accepted. Both persist between calls, so the mark may be split across
    // chunks.
    while (!chunk.empty() && offset_ == markBytes_ && kByteOrderMark.substr(markBytes_).starts_with(chunk.front())) {
      ++markBytes_;
      chunk = Advance(chunk, 1);
    }
    // With the chunk used up, the rest of the mark may still come, so a partial one is judged only
    // when another byte follows it.
    if (!chunk.empty()) RequireWholeMark();
    chunk = SkipWhiteSpace(chunk);
    started_ = !chunk.empty();
    return chunk;
  }

  void RequireWholeMark() const {
    if (markBytes_ != 0 && markBytes_ != kByteOrderMark.size()) Fail(Explain(boost::json::error::syntax));
  }

  std::string_view SkipWhiteSpace(std::string_view chunk) {
    // For a chunk of nothing but white space the search gives `npos`, which `std::min` turns into
    // the whole length.
    return Advance(chunk, std::min(chunk.find_first_not_of(kWhiteSpace), chunk.size()));
  }

  /// Returns what follows the value.
  std::string_view Write(std::string_view chunk, bool more) {
    boost::json::error_code status;
    // Advancing before the status check makes the error position include what the parser consumed
    // in this chunk.
    chunk = Advance(chunk, parser_.write_some(more, chunk.data(), chunk.size(), status));
    if (status) Fail(Explain(status));
    return chunk;
  }

  std::string_view Advance(std::string_view chunk, std::size_t count) {
    const std::string_view passed = chunk.substr(0, count);
    for (auto at = passed.find('\n'); at != passed.npos; at = passed.find('\n', at + 1)) ++line_;
    offset_ += passed.size();
    return chunk.substr(passed.size());
  }

  [[noreturn]] void Fail(std::string_view reason) const {
    throw SyntaxError(fmt::format("Invalid JSON at line {}, byte {}: {}.", line_, offset_, reason));
  }

  boost::json::basic_parser<TreeBuilder> parser_{boost::json::parse_options{.max_depth = kMaxDepth}};
  Trailing trailing_;
  bool started_ = false;
  std::size_t markBytes_ = 0;
  std::size_t offset_ = 0;
  std::size_t line_ = 1;
};

Parser::Parser(Trailing trailing) : state_(std::make_unique<State>(trailing)) {}
// The moves and the destructor are defined here because `std::unique_ptr` needs the complete
// `State` to delete it. A moved-from `Parser` has no state and can only be assigned to or
// destroyed.
Parser::Parser(Parser&&) noexcept = default;
Parser& Parser::operator=(Parser&&) noexcept = default;
Parser::~Parser() = default;

void Parser::Feed(std::string_view chunk) { state_->Feed(chunk); }
bool Parser::Done() const { return state_->Done(); }
Value Parser::Finish() { return state_->Finish(); }

Value Parse(std::string_view text, Trailing trailing) {
  Parser parser(trailing);
  parser.Feed(text);
  return parser.Finish();
}

}  // namespace Orvalis::json
