#pragma once

#include <any>
#include <optional>

#include "orvalis/view_kit/views/view_manager.h"

namespace Orvalis::view_kit {

/// A number of seconds among what a view was given, in whichever type the caller wrote it.
inline std::optional<float> SecondsArgument(const ViewArguments& objects, std::size_t index) {
  if (index >= objects.size()) return std::nullopt;
  const std::any& value = objects[index];
  if (const auto* seconds = std::any_cast<float>(&value)) return *seconds;
  if (const auto* seconds = std::any_cast<double>(&value)) return static_cast<float>(*seconds);
  if (const auto* seconds = std::any_cast<int>(&value)) return static_cast<float>(*seconds);
  return std::nullopt;
}

}  // namespace Orvalis::view_kit
