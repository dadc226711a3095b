#pragma once

#include <exception>
#include <memory>

#include "orvalis/base/async/runtime.h"

namespace Orvalis {

/// Gives `T`, which derives from it, one instance per runtime. A `T` with a private constructor befriends this base.
template <class T>
class Singleton {
 public:
  /// Safe from any thread; the first call constructs. If that throws, every later call throws the same again.
  static T& Instance() {
    const Holder& holder = Runtime::Current().Slot<Holder>();
    if (holder.Failure) std::rethrow_exception(holder.Failure);
    return *holder.Value;
  }

 protected:
  ~Singleton() = default;

 private:
  // Only `T` derives from it, so that no other class can reach `T`'s instance by mistake.
  friend T;
  Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  struct Holder {
    Holder() {
      try {
        Value.reset(new T());
      } catch (...) {
        Failure = std::current_exception();
      }
    }

    std::unique_ptr<T> Value;
    std::exception_ptr Failure;
  };
};

}  // namespace Orvalis
