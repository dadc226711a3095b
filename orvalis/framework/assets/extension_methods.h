#pragma once

#include <ranges>
#include <type_traits>

#include "orvalis/platform/device/console.h"
#include "orvalis/platform/scene/handle.h"

namespace brinnet::AssetManagement::ExtensionMethods {

/// Calls `action` on each element in order. A missing sequence or action is logged, and then throws
/// `NullReferenceError`: a missing sequence at once, a missing action at the first element.
template <std::ranges::input_range Sequence, class Action>
void ForEach(Sequence* sequence, const Action& action) {
  bool hasAction = true;
  if constexpr (std::is_constructible_v<bool, const Action&>) hasAction = static_cast<bool>(action);
  if (!sequence) Orvalis::console::Exception(Orvalis::NullReferenceError("The sequence is missing."));
  if (!hasAction) Orvalis::console::Exception(Orvalis::NullReferenceError("The action is missing."));
  if (!sequence) throw Orvalis::NullReferenceError("The sequence is missing.");
  for (auto&& element : *sequence) {
    if (!hasAction) throw Orvalis::NullReferenceError("The action is missing.");
    action(element);
  }
}

}  // namespace brinnet::AssetManagement::ExtensionMethods
