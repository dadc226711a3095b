#pragma once

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"

namespace brinnet {

/// An index lies outside the cells or elements of a container.
struct ORVALIS_API IndexOutOfRangeError : Orvalis::Error {
  explicit IndexOutOfRangeError(std::string message = "Index was outside the bounds of the array.")
      : Error(std::move(message)) {}
};

}  // namespace brinnet
