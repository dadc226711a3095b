#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/text/ordered_map.h"

namespace Orvalis::Services::Core {

/// The extra values of an error, in the order they came. The backend may send null for one.
using ErrorDetails = OrderedMap<std::string, std::optional<std::string>>;

/// None for a missing entry and for a null one.
inline std::optional<std::string> FindDetail(const ErrorDetails& details, std::string_view key) {
  const auto* value = details.Find(key);
  return value ? *value : std::nullopt;
}

}  // namespace Orvalis::Services::Core
