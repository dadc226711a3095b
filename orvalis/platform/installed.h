#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"

namespace Orvalis {

/// The runtime's one `T` that the host hands in at start. It never changes afterwards, so any thread reads it without
/// a lock.
template <class T>
class Installed {
 public:
  /// Throws `ArgumentError` for null and `InvalidOperationError` the second time; `what` names it in the message.
  static void Set(std::shared_ptr<T> value, const std::string& what) {
    if (!value) throw ArgumentError("The " + what + " must not be null.");
    Installed& slot = Runtime::Current().Slot<Installed>();
    if (T* none = nullptr; !slot.value_.compare_exchange_strong(none, value.get())) {
      throw InvalidOperationError("The " + what + " can be installed only once.");
    }
    slot.owner_ = std::move(value);
  }

  /// Null until it is set, and without a runtime.
  static T* TryGet() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->Slot<Installed>().value_.load() : nullptr;
  }

 private:
  std::atomic<T*> value_ = nullptr;
  std::shared_ptr<T> owner_;
};

}  // namespace Orvalis
