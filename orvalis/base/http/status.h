#pragma once

#include <string>

#include "orvalis/base/api.h"

namespace Orvalis::http {

constexpr bool IsSuccessStatus(int status) { return status >= 200 && status <= 299; }

/// The reason phrase as one word, such as "OK" or "NotModified"; the decimal number of a status that has none.
ORVALIS_API std::string StatusName(int status);

}  // namespace Orvalis::http
