#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"
#include "orvalis/platform/scene/scene_object.h"

namespace brinnet {

/// Where a member is bound from: a path below the component's object, or the object itself without one.
struct ORVALIS_API BindAttribute {
  BindAttribute() = default;
  explicit BindAttribute(std::string relpath) : path(std::move(relpath)) {}

  std::optional<std::string> path;
};

/// A member of `Owner` to bind: a handle field, or a setter that takes one.
template <class Owner>
struct BindMember {
  BindAttribute attribute;
  std::function<void(Owner& host, const BindAttribute& attribute)> bind;
};

/// A field `Handle<T>` to bind, for a class's `kBindFields`.
template <class Owner, class T>
BindMember<Owner> Bind(std::optional<std::string> path, Orvalis::Handle<T> Owner::* field);
/// A setter to bind, for a class's `kBindProperties`.
template <class Owner, class T>
BindMember<Owner> Bind(std::optional<std::string> path, void (Owner::*setter)(Orvalis::Handle<T>));

/// Fills a component's members with what lies at paths below its object. A class lists them in two static functions,
/// and names the base class whose members follow:
///
///     static std::vector<BindMember<Hero>> kBindFields() { return {Bind("Body/Head", &Hero::head_)}; }
///     static std::vector<BindMember<Hero>> kBindProperties() { return {Bind({}, &Hero::SetShadow)}; }
///     using BindBase = Creature;
///
/// Fields come first, then properties, each in the order listed, and a class's own before its base's. Main thread
/// only.
class ORVALIS_API ComponentBinder {
 public:
  /// Throws `MissingObjectError` at the first path that leads nowhere; what was bound before stays.
  template <std::derived_from<Orvalis::Component> T>
  static void BindComponents(T& self, bool bindInherited) {
    BindComponentsToObject(self, typeid(T), bindInherited);
  }

  /// `useType` is `self`'s class or one of its bases, and must have been bound as a `T` before. Throws
  /// `ArgumentError` for another.
  template <std::derived_from<Orvalis::Component> T>
  static void BindComponentsToObject(T& self, const std::type_info& useType, bool bindInherited) {
    BuildCache<T>();
    for (const Level* level = Find(useType); level; level = bindInherited ? Find(level->base) : nullptr) {
      for (const auto& bind : level->members) bind(self);
    }
  }

  /// What `path` leads to from the host: the object itself for a `SceneObject`, else its first `C`. Throws
  /// `MissingObjectError` for a path that leads nowhere.
  template <class C>
  static Orvalis::Handle<C> GetObjectByPath(const Orvalis::Component& host, const std::optional<std::string>& path) {
    Orvalis::Handle<Orvalis::SceneObject> node = host.Object();
    if (path) {
      node = host.Object().Find(*path);
      if (!node)
        throw Orvalis::MissingObjectError("\"" + host.Object().Path() + "\" has nothing at \"" + *path + "\".");
    }
    if constexpr (std::same_as<C, Orvalis::SceneObject>) {
      return node;
    } else {
      return node->GetComponent<C>();
    }
  }

  /// How many classes have been scanned.
  static std::size_t CachedTypes();

 private:
  struct Level {
    std::vector<std::function<void(Orvalis::Component&)>> members;
    std::type_index base = typeid(void);
  };

  static bool Has(std::type_index type);
  static const Level* Find(std::type_index type);
  static bool Add(std::type_index type, Level level);

  template <class T>
  static void BuildCache() {
    if (Has(typeid(T))) return;
    Level level;
    const auto add = [&](auto&& members) {
      for (auto& member : members) {
        level.members.push_back(
            [member](Orvalis::Component& host) { member.bind(static_cast<T&>(host), member.attribute); });
      }
    };
    if constexpr (requires { T::kBindFields(); }) add(T::kBindFields());
    if constexpr (requires { T::kBindProperties(); }) add(T::kBindProperties());
    if constexpr (requires { typename T::BindBase; }) {
      level.base = typeid(typename T::BindBase);
      Add(typeid(T), std::move(level));
      BuildCache<typename T::BindBase>();
    } else {
      Add(typeid(T), std::move(level));
    }
  }
};

template <class Owner, class T>
BindMember<Owner> Bind(std::optional<std::string> path, Orvalis::Handle<T> Owner::* field) {
  BindAttribute attribute;
  attribute.path = std::move(path);
  return {std::move(attribute), [field](Owner& host, const BindAttribute& attribute) {
            host.*field = ComponentBinder::GetObjectByPath<T>(host, attribute.path);
          }};
}

template <class Owner, class T>
BindMember<Owner> Bind(std::optional<std::string> path, void (Owner::*setter)(Orvalis::Handle<T>)) {
  BindAttribute attribute;
  attribute.path = std::move(path);
  return {std::move(attribute), [setter](Owner& host, const BindAttribute& attribute) {
            (host.*setter)(ComponentBinder::GetObjectByPath<T>(host, attribute.path));
          }};
}

/// Fills a plain object's component handles from one object. A class lists them as `kComps`, a tuple of member
/// pointers.
class ORVALIS_API ComponentGroupUtility {
 public:
  template <class T>
  static T CreateComps(const Orvalis::SceneObject& host) {
    T comps{};
    SetComps(comps, host);
    return comps;
  }

  /// Each member gets the object's first component of its type, or nothing.
  template <class T>
  static void SetComps(T& self, const Orvalis::SceneObject& host) {
    std::apply([&](auto... members) { ((self.*members = host.GetComponent<ComponentOf<decltype(members)>>()), ...); },
               T::kComps);
  }

 private:
  template <class MemberPointer>
  struct Member;
  template <class Owner, class C>
  struct Member<Orvalis::Handle<C> Owner::*> {
    using Type = C;
  };
  template <class MemberPointer>
  using ComponentOf = typename Member<MemberPointer>::Type;
};

}  // namespace brinnet
