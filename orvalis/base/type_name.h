#pragma once

#include <string>
#include <typeinfo>

#include "orvalis/base/api.h"

namespace Orvalis {

/// The name with its namespaces, dotted: "Orvalis.Services.Core.Session". Unnamed namespaces are left out.
ORVALIS_API std::string FullTypeName(const std::type_info& type);

/// The name without any namespace or enclosing class: "Session", "Pool<Session>".
ORVALIS_API std::string TypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace Orvalis
