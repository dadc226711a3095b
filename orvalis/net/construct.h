#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "orvalis/base/error.h"
#include "orvalis/base/type_name.h"

namespace Orvalis::Net {

/// A constructor of `Kind` as a function, for a factory whose kind is injected. A kind need not have every constructor
/// that its factory offers: a missing one throws `ArgumentError` when it is called.
template <class Product, class Kind, class... Args>
std::unique_ptr<Product> Construct([[maybe_unused]] Args... args) {
  if constexpr (std::constructible_from<Kind, Args...>) {
    return std::make_unique<Kind>(std::move(args)...);
  } else {
    throw ArgumentError("No constructor of " + TypeName<Kind>() + " takes these arguments.");
  }
}

}  // namespace Orvalis::Net
