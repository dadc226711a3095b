#pragma once

#include "orvalis/base/async/runtime.h"

namespace brinnet {

/// Gives `T`, which derives from it, one instance per runtime.
template <class T>
class Singleton {
 public:
  /// The first call constructs. If that throws, the next call tries again.
  static T& Instance() { return Orvalis::Runtime::Current().Slot<T>(); }

 protected:
  ~Singleton() = default;

 private:
  // Only `T` derives from it, so that no other class can reach `T`'s instance by mistake.
  friend T;
  Singleton() = default;
};

}  // namespace brinnet
