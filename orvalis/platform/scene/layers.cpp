/*
 * Keeps a table of 32 layer names in a slot of the current runtime, which SetName fills by index
 * and Find searches from layer 0 upward.
 */
#include "orvalis/platform/scene/layers.h"

#include <algorithm>
#include <array>
#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"

namespace Orvalis::layers {
namespace {

struct Names : std::array<std::string, kCount> {
  Names() { front() = "Default"; }
};

}  // namespace

void RequireValid(int layer) {
  if (layer < 0 || layer >= kCount) throw ArgumentOutOfRangeError("There is no layer " + std::to_string(layer) + ".");
}

void SetName(int layer, std::string name) {
  RequireValid(layer);
  Runtime::Current().Slot<Names>()[layer] = std::move(name);
}

std::optional<int> Find(std::string_view name) {
  const Names& names = Runtime::Current().Slot<Names>();
  const auto found = std::ranges::find(names, name);
  // Unnamed layers hold the empty string, so a search for "" would otherwise give layer 1 at
  // first.
  if (name.empty() || found == names.end()) return std::nullopt;
  return static_cast<int>(found - names.begin());
}

}  // namespace Orvalis::layers
