/*
 * Turns shader property names into small ids and looks up a material's values by them. The ids
 * belong to the current runtime, so one must not be carried into another.
 */
#include "orvalis/platform/render/material.h"

#include <functional>
#include <string>

#include "orvalis/base/async/runtime.h"

namespace Orvalis::render {

PropertyId PropertyIdOf(std::string_view name) {
  auto& ids = Runtime::Current().Slot<std::map<std::string, PropertyId, std::less<>>>();
  if (const auto known = ids.find(name); known != ids.end()) return known->second;
  // Names are never removed, so the size plus one is unused: the first name gets 1, the third 3.
  return ids.emplace(name, static_cast<PropertyId>(ids.size() + 1)).first->second;
}

int Material::Int(PropertyId id) const {
  const auto found = ints_.find(id);
  return found == ints_.end() ? 0 : found->second;
}

std::span<const Vector4> Material::VectorArray(PropertyId id) const {
  const auto found = vectorArrays_.find(id);
  // The span views the material's own storage, so setting this property again can invalidate it.
  return found == vectorArrays_.end() ? std::span<const Vector4>() : found->second;
}

void Material::SetVectorArray(PropertyId id, std::span<const Vector4> values) {
  vectorArrays_[id].assign(values.begin(), values.end());
}

}  // namespace Orvalis::render
