#pragma once

#include <string>

namespace Orvalis::http {

constexpr bool IsSuccessStatus(int status) { return status >= 200 && status <= 299; }

/// The reason phrase as one word, such as "OK" or "NotModified"; the decimal number of a status that has none.
std::string StatusName(int status);

}  // namespace Orvalis::http
