#pragma once

#include <fmt/core.h>

#include <span>
#include <string_view>

#include "orvalis/base/error.h"

namespace Orvalis::sandbox {

/// A flag that a program does not take, or a value that does not fit it.
struct UsageError : Error {
  using Error::Error;
};

/// Reads a command line one flag at a time, for orvalis-sandbox and the sample:
///
///     for (Flags flags(arguments); flags;) {
///       const std::string_view flag = flags.Next();
///       if (flag == "--data") data = flags.Value();
///     }
class Flags {
 public:
  explicit Flags(std::span<char* const> arguments) : next_(arguments.begin()), end_(arguments.end()) {}

  explicit operator bool() const { return next_ != end_; }

  /// The next flag. Only while there is one.
  std::string_view Next() { return flag_ = *next_++; }

  /// The value of the flag that `Next` gave. Throws `UsageError` when the command line ends there or another flag
  /// follows.
  std::string_view Value() {
    const std::string_view text = next_ == end_ ? "" : *next_++;
    if (text.empty() || text.starts_with("--")) throw UsageError(fmt::format("{} needs a value", flag_));
    return text;
  }

 private:
  std::span<char* const>::iterator next_;
  std::span<char* const>::iterator end_;
  std::string_view flag_;
};

}  // namespace Orvalis::sandbox
