#pragma once

#include <concepts>
#include <exception>
#include <memory>

#include "orvalis/base/async/task.h"
#include "orvalis/common/results/result.h"

namespace Orvalis::Services::Core {

/// Turns a failure of kind `E` into an error result; any other fails the returned task. The error value points at the
/// thrown object itself, so a derived kind stays what it is.
template <std::derived_from<std::exception> E, class T, class Outcome = Result<T, std::shared_ptr<const E>>>
Task<Outcome> FromHttpRequest(Task<T> request) {
  try {
    co_return Outcome::Ok(co_await std::move(request).Anywhere());
  } catch (const E& error) {
    co_return Outcome::Err({std::make_shared<std::exception_ptr>(std::current_exception()), &error});
  }
}

}  // namespace Orvalis::Services::Core
