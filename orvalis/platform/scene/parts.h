#pragma once

#include <concepts>
#include <string_view>
#include <tuple>
#include <typeinfo>

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis {

/// One row of a component's table of parts: a handle member and the path, below the component's object, of what it
/// holds. The member's type says what that is: the node itself for `Handle<SceneObject>`, else the node's first `T`.
///
///     static constexpr auto kParts = std::tuple{Part("Title/ExitBtn", &LoginView::exitBtn_),
///                                               Part("Content", &LoginView::content_),
///                                               Part("Content/Accounts", &LoginView::dropdown_).Added()};
///     BindParts(*this, kParts);
///
/// A table may stand inside a member function, which may name private members.
template <class Owner, class T>
struct ORVALIS_API Part {
  std::string_view Path;
  Handle<T> Owner::* Member;
  /// A missing node or component leaves the member empty instead of failing.
  bool MayLack = false;
  /// A node without a `T` gets one.
  bool Adds = false;

  constexpr Part(std::string_view path, Handle<T> Owner::* member) : Path(path), Member(member) {}

  constexpr Part Optional() const {
    Part part = *this;
    part.MayLack = true;
    return part;
  }

  constexpr Part Added() const
    requires std::derived_from<T, Component> && std::default_initializable<T>
  {
    Part part = *this;
    part.Adds = true;
    return part;
  }
};

namespace internal {

/// Throws the `MissingObjectError` of a part that `root` lacks: the node at `path`, or its `part` if `node` is there.
[[noreturn]] ORVALIS_API void ThrowMissingPart(const std::type_info& owner, const SceneObject& root,
                                               std::string_view path, const SceneObject* node,
                                               const std::type_info& part);

template <class Self, class Owner, class T>
void BindPart(Self& self, const SceneObject& root, const Part<Owner, T>& part) {
  const Handle<SceneObject> node = root.Find(part.Path);
  Handle<T> found;
  if constexpr (std::same_as<T, SceneObject>) {
    found = node;
  } else if (node) {
    if constexpr (std::derived_from<T, Component> && std::default_initializable<T>) {
      found = part.Adds ? node->template GetOrAddComponent<T>() : node->template GetComponent<T>();
    } else {
      found = node->template GetComponent<T>();
    }
  }
  if (!found && !part.MayLack) ThrowMissingPart(typeid(Self), root, part.Path, node.Get(), typeid(T));
  self.*part.Member = found;
}

}  // namespace internal

/// Fills the members of `self` that `parts` names from below its object, in the order of the rows. At the first part
/// that the template lacks it throws `MissingObjectError`, naming `Self`'s class and the path; the rows before stay
/// bound. Main thread only.
template <std::derived_from<Component> Self, class... Rows>
void BindParts(Self& self, const std::tuple<Rows...>& parts) {
  const SceneObject& root = self.Object();
  std::apply([&](const auto&... part) { (internal::BindPart(self, root, part), ...); }, parts);
}

}  // namespace Orvalis
