#pragma once

#include <cstddef>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/crypto/crypto_error.h"

namespace Orvalis::crypto {

/// Unpredictable bytes for keys and nonces. Unlike the runtime's random source, this one cannot be seeded or replaced.
ORVALIS_API Bytes RandomBytes(std::size_t count);

}  // namespace Orvalis::crypto
