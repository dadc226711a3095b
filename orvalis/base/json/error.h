#pragma once

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"

namespace Orvalis::json {

/// Any failure to read or write JSON. The message says where, and never repeats a value.
struct ORVALIS_API Error : Orvalis::Error {
  using Orvalis::Error::Error;
};

/// The bytes are not JSON: malformed, cut short, not UTF-8 or nested too deeply.
struct ORVALIS_API SyntaxError : Error {
  using Error::Error;
};

/// A value is not what its reader expects, or has no JSON form.
struct ORVALIS_API ShapeError : Error {
  using Error::Error;
};

}  // namespace Orvalis::json
