#include "orvalis/platform/scene/component_registry.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/type_name.h"

namespace Orvalis {

ComponentRegistry& ComponentRegistry::Current() { return Runtime::Current().Slot<ComponentRegistry>(); }

const ComponentRegistry::Entry& ComponentRegistry::Get(std::string_view name) const {
  const auto found = entries_.find(name);
  if (found == entries_.end()) throw KeyNotFoundError("There is no component class \"" + std::string(name) + "\".");
  return found->second;
}

void internal::ThrowNotCloneable(const std::type_info& type) {
  throw InvalidOperationError(TypeName(type) + " cannot be cloned: it has no default constructor.");
}

}  // namespace Orvalis
