#pragma once

#include "orvalis/base/error.h"

namespace Orvalis::crypto {

/// A key, cipher text or certificate was refused. The message holds none of them.
struct CryptoError : Error {
  using Error::Error;
};

}  // namespace Orvalis::crypto
