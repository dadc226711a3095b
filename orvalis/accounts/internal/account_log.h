#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "orvalis/base/text/format.h"

/// The account module's lines in the service core's log. Patterns are those of `text::Format`.
namespace Orvalis::Services::Accounts::AccountLog {

/// A failure and its causes, for the log. A service's response is left out, since it can hold tokens: never log an
/// `ApiException` in any other way.
std::string Redacted(const std::exception_ptr& error);

void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);

/// An error line with the `Redacted` failure.
inline void Exception(const std::exception_ptr& error) { Error(Redacted(error)); }

void Info(std::string_view pattern, const auto& first, const auto&... rest) {
  Info(text::Format(pattern, first, rest...));
}
void Warning(std::string_view pattern, const auto& first, const auto&... rest) {
  Warning(text::Format(pattern, first, rest...));
}
void Error(std::string_view pattern, const auto& first, const auto&... rest) {
  Error(text::Format(pattern, first, rest...));
}

}  // namespace Orvalis::Services::Accounts::AccountLog
