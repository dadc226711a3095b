#pragma once

#include <exception>
#include <functional>

namespace Orvalis::Net {

/// Told why a call or a look-up came to nothing; may be empty. The failure is null if there was merely no reply.
using ErrorCallback = std::function<void(const std::exception_ptr&)>;

}  // namespace Orvalis::Net
