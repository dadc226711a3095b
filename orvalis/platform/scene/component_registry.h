#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/json/json.h"
#include "orvalis/platform/scene/codecs.h"
#include "orvalis/platform/scene/component_class.h"

namespace Orvalis {

/// The component classes that templates and `SceneObject::AddComponent(className)` can name. A class that is only
/// added by type and cloned needs no entry. Main thread only.
class ORVALIS_API ComponentRegistry {
 public:
  struct Entry {
    const internal::ComponentClass* Class;
    /// Null for a class without `kFields`.
    void (*ReadFields)(const json::Value& fields, Component& component, json::Reader& reader);
  };

  static ComponentRegistry& Current();

  /// A name that is taken now means `T`, so a module may register its classes whenever it starts.
  template <std::derived_from<Component> T>
    requires std::default_initializable<T>
  void Register(std::string name) {
    Entry entry{&internal::kClassOf<T>, nullptr};
    if constexpr (json::Record<T>) {
      entry.ReadFields = [](const json::Value& fields, Component& component, json::Reader& reader) {
        reader.Read(fields, static_cast<T&>(component));
      };
    }
    entries_.insert_or_assign(std::move(name), entry);
  }

  bool Has(std::string_view name) const { return entries_.contains(name); }

  /// Whether the class of that name is a `Base`, which may be an interface. It asks an instance that is on no object.
  template <class Base>
  bool Derives(std::string_view name) const {
    return Has(name) && dynamic_cast<Base*>(Get(name).Class->Create().get());
  }

  /// Throws `KeyNotFoundError`.
  const Entry& Get(std::string_view name) const;

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace Orvalis
