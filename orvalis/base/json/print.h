#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/json/error.h"
#include "orvalis/base/json/value.h"

namespace Orvalis::json {

/// One line without spaces, or one member per line with two spaces per level.
enum class ORVALIS_API Layout { Compact, Indented };

/// The JSON text of a tree, in raw UTF-8: bytes that are not UTF-8 become U+FFFD. A floating-point number always has a
/// fraction or an exponent. Throws `ShapeError` for NaN, an infinity, or nesting beyond `kMaxDepth`.
ORVALIS_API std::string Print(const Value& value, Layout layout = Layout::Compact);

}  // namespace Orvalis::json
