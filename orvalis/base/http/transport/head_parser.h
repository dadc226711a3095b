#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "orvalis/base/http/headers.h"

namespace Orvalis::http::transport {

/// A reply's status and headers.
struct Head {
  int Status = 0;
  http::Headers Headers;
};

/// Puts a reply's head together from its lines. Interim (1xx) heads, trailers and malformed lines are skipped.
class HeadParser {
 public:
  enum class Step { Continue, Complete, TooLarge };

  /// Says `Complete` once, for the blank line that ends the final head.
  Step Read(std::string_view line);

  bool IsComplete() const { return complete_; }
  Head Take() { return std::move(head_); }

 private:
  void FinishField();

  Head head_;
  std::string field_;  // Held back until the next line shows that it does not continue.
  std::size_t size_ = 0;
  bool complete_ = false;
};

}  // namespace Orvalis::http::transport
