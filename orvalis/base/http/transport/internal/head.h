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

/// Reads what a `HeadCollector` gathered. Malformed lines are skipped.
Head ParseHead(std::string_view text);

/// Gathers the lines of a reply's final head, without interim (1xx) heads and trailers. This is the I/O loop's share
/// of the work, and every transfer waits for that loop, so taking the lines apart is left to the reader.
class HeadCollector {
 public:
  enum class Step { Continue, Complete, TooLarge };

  HeadCollector();

  /// Says `Complete` once, for the blank line that ends the final head.
  Step Add(std::string_view line);

  bool IsComplete() const { return complete_; }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
  std::size_t size_ = 0;
  bool complete_ = false;
};

}  // namespace Orvalis::http::transport
