#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"

namespace Orvalis::Common {

/// Holds an agent or a record that one thread may replace while others use it. A call in progress keeps the old one.
template <class T>
class ORVALIS_API Replaceable {
 public:
  explicit Replaceable(std::shared_ptr<T> value = nullptr) : value_(std::move(value)) {}

  /// Null when there is none.
  std::shared_ptr<T> Get() const {
    const std::scoped_lock lock(mutex_);
    return value_;
  }

  /// Throws `InvalidOperationError` when there is none; `what` names it in the message.
  std::shared_ptr<T> Require(std::string_view what) const {
    if (auto value = Get()) return value;
    throw InvalidOperationError("No " + std::string(what) + " has been installed.");
  }

  void Set(std::shared_ptr<T> value) {
    const std::scoped_lock lock(mutex_);
    value_.swap(value);  // The old one ends after the lock is released.
  }

  /// Takes `value` only if there is none yet, and gives whichever is held then.
  std::shared_ptr<T> SetIfEmpty(const std::shared_ptr<T>& value) {
    const std::scoped_lock lock(mutex_);
    if (!value_) value_ = value;
    return value_;
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<T> value_;
};

}  // namespace Orvalis::Common
