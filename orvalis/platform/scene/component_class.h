#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/platform/scene/component.h"

namespace Orvalis::internal {

/// Maps each object and component of a tree to its twin in a clone.
class ORVALIS_API Counterparts {
 public:
  void Add(const SceneEntity& source, SceneEntity& twin) { twins_.emplace(source.Id(), &twin); }

  template <class T>
  void Remap(Handle<T>& handle) const {
    if (const auto twin = twins_.find(handle.Id()); twin != twins_.end()) handle = dynamic_cast<T*>(twin->second);
  }

  /// Reaches the handles inside records, optionals, lists and map values. What a pointer holds stays shared.
  template <class T>
  void Remap(T& value) const {
    if constexpr (json::Record<T>) {
      json::ForEachField<T>([&](const auto& field) {
        if constexpr (std::remove_cvref_t<decltype(field)>::kIsData) Remap(value.*field.Pointer);
      });
    } else if constexpr (requires { value.has_value() && (*value, true); }) {
      if (value) Remap(*value);
    } else if constexpr (requires { value.first, value.second; }) {
      Remap(value.second);
    } else if constexpr (requires { requires IsEditableObject<decltype(*value.begin())>(); }) {
      for (auto& item : value) Remap(item);
    }
  }

 private:
  template <class Reference>
  static constexpr bool IsEditableObject() {
    using Item = std::remove_reference_t<Reference>;
    return std::is_lvalue_reference_v<Reference> && std::is_class_v<Item> && !std::is_const_v<Item>;
  }

  std::unordered_map<InstanceId, SceneEntity*> twins_;
};

/// What the engine can do with a component without knowing its type.
struct ORVALIS_API ComponentClass {
  std::unique_ptr<Component> (*Create)();
  void (*CopyFields)(const Component& from, Component& to, const Counterparts& counterparts);
  /// False when the class has no such message.
  bool (*Receive)(Component& component, std::string_view method, std::string_view text);
};

[[noreturn]] ORVALIS_API void ThrowNotCloneable(const std::type_info& type);

template <class T>
std::unique_ptr<Component> CreateComponent() {
  if constexpr (std::is_default_constructible_v<T>) {
    return std::make_unique<T>();
  } else {
    ThrowNotCloneable(typeid(T));
  }
}

template <class T>
void CopyFields(const Component& from, Component& to, const Counterparts& counterparts) {
  if constexpr (json::Record<T>) {
    json::ForEachField<T>([&](const auto& field) {
      if constexpr (std::remove_cvref_t<decltype(field)>::kIsData) {
        static_cast<T&>(to).*field.Pointer = static_cast<const T&>(from).*field.Pointer;
      }
    });
    counterparts.Remap(static_cast<T&>(to));
  }
}

template <class T>
bool Receive(Component& component, std::string_view method, std::string_view text) {
  if constexpr (requires { T::kMessages; }) {
    const auto deliver = [&](const auto& message) {
      if (message.Name != method) return false;
      if constexpr (std::is_invocable_v<decltype(message.Method), T&>) {
        (static_cast<T&>(component).*message.Method)();
      } else {
        (static_cast<T&>(component).*message.Method)(std::string(text));
      }
      return true;
    };
    return std::apply([&](const auto&... messages) { return (deliver(messages) || ...); }, T::kMessages);
  } else {
    return false;
  }
}

template <class T>
inline constexpr ComponentClass kClassOf = {&CreateComponent<T>, &CopyFields<T>, &Receive<T>};

}  // namespace Orvalis::internal
