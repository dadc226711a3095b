#pragma once

#include <memory>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/json/error.h"
#include "orvalis/base/json/value.h"

namespace Orvalis::json {

/// What to do with bytes other than white space after the first value.
enum class ORVALIS_API Trailing { Refuse, Ignore };

/// Reads UTF-8 text, with or without a byte-order mark. A blank text gives null. Throws `SyntaxError`.
ORVALIS_API Value Parse(std::string_view text, Trailing trailing = Trailing::Refuse);

/// `Parse` for a document that arrives in pieces, which may be cut anywhere. Serves one document, and is of no use
/// after it has thrown.
class ORVALIS_API Parser {
 public:
  explicit Parser(Trailing trailing = Trailing::Refuse);
  Parser(Parser&&) noexcept;
  Parser& operator=(Parser&&) noexcept;
  ~Parser();

  void Feed(std::string_view chunk);

  /// Whether a whole value has arrived, so that a caller who ignores trailing bytes can stop feeding.
  bool Done() const;

  /// Ends the input and hands over the value.
  Value Finish();

 private:
  class State;
  std::unique_ptr<State> state_;
};

}  // namespace Orvalis::json
