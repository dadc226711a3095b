#pragma once

#include <exception>
#include <memory>

#include "orvalis/base/api.h"
#include "orvalis/base/async/runtime.h"

namespace Orvalis {

/// What `Singleton<T>::Instance` does once the construction of `T` has thrown.
enum class ORVALIS_API AfterFailedConstruction {
  Rethrow,   ///< Every later call throws the same again: `T` is never constructed twice.
  TryAgain,  ///< The next call constructs anew.
};

/// Gives `T`, which derives from it, one instance per runtime. A `T` with a private constructor befriends this base.
template <class T, AfterFailedConstruction kAfterFailure = AfterFailedConstruction::Rethrow>
class ORVALIS_API Singleton {
 public:
  /// Safe from any thread; the first call constructs, and the others wait for it.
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
      // A slot whose creation throws stays empty, so the next call comes here again.
      if constexpr (kAfterFailure == AfterFailedConstruction::TryAgain) {
        Value.reset(new T());
      } else {
        try {
          Value.reset(new T());
        } catch (...) {
          Failure = std::current_exception();
        }
      }
    }

    std::unique_ptr<T> Value;
    std::exception_ptr Failure;
  };
};

}  // namespace Orvalis
