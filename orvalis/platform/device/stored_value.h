#pragma once

#include <concepts>
#include <exception>
#include <optional>
#include <string_view>
#include <type_traits>

#include "orvalis/base/api.h"
#include "orvalis/base/json/error.h"

/// Reading back what the application stored itself, in the preferences or in its files. Such a value may no longer
/// read: torn by a failing disk, edited by hand, or written by another build. It then counts as absent, so that it
/// breaks no reader and the next save replaces it. Safe from any thread.
namespace Orvalis::stored {

/// Tells the console that the value stored under `name` does not read, the first time it does so in this run. `name`
/// says where the value is, such as its key or its file, and never what it holds.
ORVALIS_API void ReportUnreadable(std::string_view name, const std::exception& error);

/// What `read` gives, or none if it throws a `json::Error`, which is reported as `ReportUnreadable` does. Other
/// failures, such as an `io::IoError`, reach the caller.
template <class Read, class Result = std::invoke_result_t<Read&>>
  requires std::constructible_from<Result, std::nullopt_t>
Result ReadOrAbsent(std::string_view name, Read&& read) {
  try {
    return read();
  } catch (const json::Error& error) {
    ReportUnreadable(name, error);
    return std::nullopt;
  }
}

}  // namespace Orvalis::stored
