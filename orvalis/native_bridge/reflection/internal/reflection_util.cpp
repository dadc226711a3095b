#include "orvalis/native_bridge/reflection/internal/reflection_util.h"

#include <fmt/core.h>

#include <algorithm>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/device/console.h"

namespace CoreKit::Util {
namespace {

std::vector<TypeInfo>& Registered() { return Orvalis::Runtime::Current().Slot<std::vector<TypeInfo>>(); }

}  // namespace

const Orvalis::ComponentRegistry::Entry* ReflectionUtil::GetTypeInAllAssembly(std::string_view typeFQN) {
  const auto& registry = Orvalis::ComponentRegistry::Current();
  if (registry.Has(typeFQN)) return &registry.Get(typeFQN);
  Orvalis::console::Error(fmt::format("Cannot Find Type {}", typeFQN));
  return nullptr;
}

void ReflectionUtil::Add(TypeInfo type) {
  std::vector<TypeInfo>& types = Registered();
  const auto known = std::ranges::find(types, type.Id, &TypeInfo::Id);
  if (known == types.end()) return types.push_back(std::move(type));
  known->Attributes.insert(known->Attributes.end(), type.Attributes.begin(), type.Attributes.end());
}

std::vector<TypeInfo> ReflectionUtil::TypesWith(std::type_index attribute) {
  std::vector<TypeInfo> types = Registered();
  std::erase_if(types, [&](const TypeInfo& type) { return std::ranges::count(type.Attributes, attribute) == 0; });
  return types;
}

}  // namespace CoreKit::Util
