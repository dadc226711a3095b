#pragma once

#include <memory>

namespace Orvalis::desktop {

template <auto Free>
struct Freeing {
  void operator()(auto* object) const { Free(object); }
};

/// An object of a C library, with the function that frees it.
template <class T, auto Free>
using Owned = std::unique_ptr<T, Freeing<Free>>;

}  // namespace Orvalis::desktop
