#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/scene/component_class.h"
#include "orvalis/platform/scene/handle.h"
#include "orvalis/platform/scene/transform.h"

namespace Orvalis {

/// What stays the same when an object gets another parent.
enum class ORVALIS_API Keep { LocalPose, WorldPose };

/// Whether a search looks at objects that are not active.
enum class ORVALIS_API Inactive { Skip, Include };

/// A node of the scene: a name, a transform, components and children. The engine owns it. Main thread only.
///
/// Wherever a parent is asked for, an empty handle means none, and a destroyed one throws `MissingObjectError`.
class ORVALIS_API SceneObject final : public SceneEntity {
 public:
  /// Makes an active object, as the last child of `parent` or as a root of the present scene.
  static Handle<SceneObject> Create(std::string name = {}, const Handle<SceneObject>& parent = {});

  /// Makes the root of a tree that serves only to be cloned: nothing in it wakes, no search of the scene finds it, and
  /// it lasts until it is destroyed or the engine ends.
  static Handle<SceneObject> CreateDormant(std::string name);

  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// The names from the root down to this object, joined by "/".
  std::string Path() const;

  /// One of the layers that masks select; 0 at first. Throws `ArgumentOutOfRangeError` outside 0 to 31.
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  /// A word by which the game tells kinds of object apart; empty at first.
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  Transform& GetTransform() const { return *transform_; }

  /// The object's own flag, and whether it holds for all its ancestors too.
  bool IsActive() const { return active_; }
  bool IsActiveInTree() const { return activeInTree_; }
  void SetActive(bool active);

  bool IsDormant() const;

  /// Lets the tree that this object is in survive scene loads.
  void KeepAcrossScenes();

  /// Destroys the children and components too.
  void Destroy() override;

  // The tree.

  Handle<SceneObject> Parent() const { return parent_; }

  /// Makes this the last child of `parent`; nothing happens if that is its parent already. Throws `ArgumentError` for
  /// a parent inside this object's own subtree, and for a move into or out of a dormant tree.
  void SetParent(const Handle<SceneObject>& parent, Keep keep = Keep::LocalPose);

  /// Whether this is `ancestor` or lies below it.
  bool IsWithin(const SceneObject& ancestor) const;

  /// A view that any change to the children invalidates.
  std::span<const std::unique_ptr<SceneObject>> Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  /// Throws `ArgumentOutOfRangeError`.
  Handle<SceneObject> Child(int index) const;

  int SiblingIndex() const;
  /// An index beyond either end means that end.
  void SetSiblingIndex(int index);
  void MakeFirstSibling() { SetSiblingIndex(0); }
  void MakeLastSibling();

  /// The first descendant, active or not, at a path such as "Content/Title". "." is the object itself and ".." its
  /// parent. Empty if there is none.
  Handle<SceneObject> Find(std::string_view path) const;

  // Components. `T` may be a base class or an interface; what is not found gives an empty handle.

  /// The component wakes before this returns if the object is active.
  template <std::derived_from<Component> T, class... Args>
  Handle<T> AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    const Handle<T> handle = component.get();
    Add(std::move(component), internal::kClassOf<T>);
    return handle;
  }

  /// Adds a component of a class in the `ComponentRegistry`. Throws `KeyNotFoundError` for another name.
  Handle<Component> AddComponent(std::string_view className);

  template <std::derived_from<Component> T>
  Handle<T> GetOrAddComponent() {
    const Handle<T> present = GetComponent<T>();
    return present ? present : AddComponent<T>();
  }

  /// In the order of adding, the transform first. A view that adding or destroying a component invalidates.
  std::span<const std::unique_ptr<Component>> Components() const { return components_; }

  template <class T>
  Handle<T> GetComponent() const {
    for (const auto& component : components_) {
      if (T* match = dynamic_cast<T*>(component.get())) return match;
    }
    return {};
  }

  /// The `T` of the descendant that `Find` gives. Throws `MissingObjectError`, naming the path, if there is none.
  template <class T>
  Handle<T> Require(std::string_view path) const {
    const Handle<SceneObject> node = Find(path);
    if (const Handle<T> component = node ? node->GetComponent<T>() : nullptr) return component;
    throw MissingObjectError("\"" + Path() + "\" lacks the node \"" + std::string(path) + "\" or a component of it.");
  }

  template <class T>
  std::vector<Handle<T>> GetComponents() const {
    std::vector<Handle<T>> found;
    Collect(found);
    return found;
  }

  /// Looks at this object, then depth first at its descendants. `Inactive::Skip` goes by their own flags, so it gives
  /// the same answer in a hidden or dormant tree as in a shown one.
  template <class T>
  Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    Handle<T> found;
    Walk(inactive, [&](const SceneObject& object) { return !(found = object.GetComponent<T>()); });
    return found;
  }

  template <class T>
  std::vector<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    std::vector<Handle<T>> found;
    Walk(inactive, [&](const SceneObject& object) {
      object.Collect(found);
      return true;
    });
    return found;
  }

  /// Looks at this object, then at its ancestors, active or not.
  template <class T>
  Handle<T> GetComponentInParents() const {
    const Handle<T> own = GetComponent<T>();
    return own || !parent_ ? own : parent_->GetComponentInParents<T>();
  }

  /// Calls the method of that name in each component of this object whose `kMessages` lists it, and tells whether
  /// there was one. A method that throws is logged.
  bool Send(std::string_view method, std::string_view text = {});

  /// What `Instantiate` does, without its typing.
  Handle<SceneObject> Clone(const Handle<SceneObject>& parent, const std::function<void(SceneObject&)>& prepare) const;

 private:
  friend class Component;
  friend class Engine;
  friend class Transform;

  using Objects = std::vector<std::unique_ptr<SceneObject>>;

  explicit SceneObject(std::string name);

  template <class T>
  void Collect(std::vector<Handle<T>>& found) const {
    for (const auto& component : components_) {
      if (T* match = dynamic_cast<T*>(component.get())) found.emplace_back(match);
    }
  }

  /// Visits this object and its descendants until `visit` gives false. `visit` must not change the tree.
  template <class Visit>
  bool Walk(Inactive inactive, Visit&& visit) const {
    if (!visit(*this)) return false;
    for (const auto& child : children_) {
      if ((child->active_ || inactive == Inactive::Include) && !child->Walk(inactive, visit)) return false;
    }
    return true;
  }

  static SceneObject* AsParent(const Handle<SceneObject>& parent);
  void RequireAlive() const;
  Objects& Siblings() const;
  std::unique_ptr<SceneObject> Unlink();
  static SceneObject& Link(std::unique_ptr<SceneObject> object, SceneObject* parent);

  Component& Attach(std::unique_ptr<Component> component, const internal::ComponentClass& componentClass);
  void Add(std::unique_ptr<Component> component, const internal::ComponentClass& componentClass);
  void Remove(Component& component);

  void RefreshActivity();
  void UpdateActiveInTree(std::vector<Component*>& affected);
  void MarkEnding(std::vector<SceneObject*>& objects, std::vector<Component*>& components);

  struct Cloning;
  void CopyStructureTo(SceneObject& copy, Cloning& cloning) const;

  internal::World& world_;
  std::string name_;
  std::string tag_;
  SceneObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  Objects children_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool active_ = true;
  bool activeInTree_ = false;
  bool dormant_ = false;  // Set on the root of a dormant tree.
  bool kept_ = false;     // Counts only on a root.
  bool ending_ = false;
};

/// Clones an object with all below it, as the last child of `parent`. Given a component, it clones that component's
/// object and returns the counterpart.
///
/// The clone has the same names, layers, tags, flags, local poses and `kFields`; a handle among those that pointed into
/// the cloned tree points into the clone. `prepare` sees the finished clone under its parent before any of it wakes.
/// Throws `MissingObjectError` when `source` is empty or destroyed.
template <class T>
Handle<T> Instantiate(const Handle<T>& source, const Handle<SceneObject>& parent = {},
                      const std::function<void(SceneObject&)>& prepare = {}) {
  if constexpr (std::same_as<T, SceneObject>) {
    return source->Clone(parent, prepare);
  } else {
    const SceneObject& object = source.template As<Component>()->Object();
    std::size_t index = 0;
    while (object.Components()[index].get() != source.Entity()) ++index;

    Handle<T> counterpart;
    object.Clone(parent, [&](SceneObject& clone) {
      counterpart = dynamic_cast<T*>(clone.Components()[index].get());
      if (prepare) prepare(clone);
    });
    return counterpart;
  }
}

/// The same, with the clone at a world position and rotation.
template <class T>
Handle<T> Instantiate(const Handle<T>& source, Vector3 position, Quaternion rotation,
                      const Handle<SceneObject>& parent = {}, const std::function<void(SceneObject&)>& prepare = {}) {
  return Instantiate(source, parent, [&](SceneObject& clone) {
    clone.GetTransform().SetPosition(position);
    clone.GetTransform().SetRotation(rotation);
    if (prepare) prepare(clone);
  });
}

/// The same under `parent`. With `Keep::WorldPose` the clone stands in the world where the source stands; otherwise
/// its pose relative to `parent` is the source's local pose.
template <class T>
Handle<T> Instantiate(const Handle<T>& source, const Handle<SceneObject>& parent, Keep keep,
                      const std::function<void(SceneObject&)>& prepare = {}) {
  return Instantiate(source, parent, [&](SceneObject& clone) {
    if (keep == Keep::WorldPose) clone.GetTransform().CopyWorldPose(source->GetTransform());
    if (prepare) prepare(clone);
  });
}

}  // namespace Orvalis
