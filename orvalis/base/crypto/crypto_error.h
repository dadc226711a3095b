#pragma once

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"

namespace Orvalis::crypto {

/// A key, cipher text or certificate was refused. The message holds none of them.
struct ORVALIS_API CryptoError : Error {
  using Error::Error;
};

}  // namespace Orvalis::crypto
