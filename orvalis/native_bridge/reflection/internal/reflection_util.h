#pragma once

#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>

#include "orvalis/base/text/enum.h"
#include "orvalis/base/type_name.h"
#include "orvalis/platform/scene/component_registry.h"

namespace CoreKit::Util {

/// A class or an enumeration that was registered with `ReflectionUtil`.
struct TypeInfo {
  std::type_index Id;
  std::string FullName;
  /// Empty for a class.
  std::span<const Orvalis::EnumEntry> Enumerators;
  std::vector<std::type_index> Attributes;
};

/// Finds types among those that the library and the game have registered. Main thread only.
class ReflectionUtil {
 public:
  /// The class that `ComponentRegistry` holds under a dotted name such as "CoreKit.Agent.EmptyAdAgent". A missing one
  /// is logged, and gives null.
  static const Orvalis::ComponentRegistry::Entry* GetTypeInAllAssembly(std::string_view typeFQN);

  /// Makes `T` known with the attributes given here, and those of a member `using Attributes = std::tuple<...>;`,
  /// which derived classes inherit. Registering it again adds attributes and keeps its place.
  template <class T, class... Attributes>
  static void Register() {
    TypeInfo type{typeid(T), Orvalis::FullTypeName<T>(), {}, {typeid(Attributes)...}};
    if constexpr (Orvalis::NamedEnum<T>) type.Enumerators = Orvalis::EnumEntries<T>();
    if constexpr (requires { typename T::Attributes; }) {
      std::apply([&](const auto&... own) { (type.Attributes.emplace_back(typeid(own)), ...); },
                 typename T::Attributes());
    }
    Add(std::move(type));
  }

  /// In the order of registration.
  template <class Attribute>
  static std::vector<TypeInfo> GetAllTypesWithAttribute() {
    return TypesWith(typeid(Attribute));
  }

 private:
  static void Add(TypeInfo type);
  static std::vector<TypeInfo> TypesWith(std::type_index attribute);
};

}  // namespace CoreKit::Util
