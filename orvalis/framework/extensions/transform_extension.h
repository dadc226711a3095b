/*
 * Chained edits of a component's transform, plus tree walks that look for objects by name, tag or
 * component type. The pose setters on handles end in `With`, which runs a small action on the
 * transform and gives the same handle back. Setters of one axis read the present vector, replace
 * one element through `WithAxis` and write the whole vector. `FindComponent_BFS`,
 * `FindComponent_DFS` and `FindChild_ByTag` run a match function through a visit, where `Counts`
 * decides whether a result ends the walk. No state is kept between calls; what changes is the
 * scene.
 */
#pragma once

#include <concepts>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/type_name.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/scene/scene_object.h"

namespace brinnet {

/// Where a component's object stands in the tree and in the world. Each setter acts on the component's transform and
/// returns the component. Main thread only.
class ORVALIS_API TransformExtension {
 public:
  using Vector2 = Orvalis::Vector2;
  using Vector3 = Orvalis::Vector3;
  using Quaternion = Orvalis::Quaternion;
  using Transform = Orvalis::Transform;
  // Shortens the parameter type without hiding it from deduction: an alias template is replaced by
  // what it stands for, so `T` is still found from the argument.
  template <class T>
  using Of = const Orvalis::Handle<T>&;

  // Parent and order.

  /// Under the other component's object, keeping the local pose; at the root when that one is gone.
  template <class T, class U>
  static Orvalis::Handle<T> Parent(Of<T> component, const Orvalis::Handle<U>& parentComponent) {
    // An empty handle means no parent. Both branches build a scene object handle so that the
    // conditional has one type.
    component->Object().SetParent(parentComponent ? Orvalis::Handle<Orvalis::SceneObject>(parentComponent->Object())
                                                  : Orvalis::Handle<Orvalis::SceneObject>());
    return component;
  }
  template <class T>
  static Orvalis::Handle<T> AsRootTransform(Of<T> component) {
    component->Object().SetParent({});
    return component;
  }
  template <class T>
  static Orvalis::Handle<T> AsFirstSibling(Of<T> component) {
    component->Object().MakeFirstSibling();
    return component;
  }
  template <class T>
  static Orvalis::Handle<T> AsLastSibling(Of<T> component) {
    component->Object().MakeLastSibling();
    return component;
  }
  template <class T>
  static Orvalis::Handle<T> SiblingIndex(Of<T> component, int index) {
    component->Object().SetSiblingIndex(index);
    return component;
  }

  // Local position.

  template <class T>
  static Orvalis::Handle<T> LocalPosition(Of<T> component, Vector3 position) {
    return With(component, [&](Transform& t) { t.SetLocalPosition(position); });
  }
  template <class T>
  static Orvalis::Handle<T> LocalPosition(Of<T> component, float x, float y, float z) {
    return LocalPosition(component, Vector3(x, y, z));
  }
  template <class T>
  static Orvalis::Handle<T> LocalPosition(Of<T> component, float x, float y) {
    // Keeps the present z: (1, 2, 3) set to x 7 and y 8 becomes (7, 8, 3).
    return With(component, [&](Transform& t) { t.SetLocalPosition({x, y, t.LocalPosition().z}); });
  }
  template <class T>
  static Orvalis::Handle<T> LocalPositionX(Of<T> component, float x) {
    return With(component, [&](Transform& t) { SetLocalPositionX(t, x); });
  }
  template <class T>
  static Orvalis::Handle<T> LocalPositionY(Of<T> component, float y) {
    return With(component, [&](Transform& t) { SetLocalPositionY(t, y); });
  }
  template <class T>
  static Orvalis::Handle<T> LocalPositionZ(Of<T> component, float z) {
    return With(component, [&](Transform& t) { SetLocalPositionZ(t, z); });
  }
  template <class T>
  static Orvalis::Handle<T> LocalPositionIdentity(Of<T> component) {
    return LocalPosition(component, Vector3(0));
  }
  template <class T>
  static Vector3 GetLocalPosition(Of<T> component) {
    return component->GetTransform().LocalPosition();
  }

  // Local rotation.

  template <class T>
  static Orvalis::Handle<T> LocalRotation(Of<T> component, Quaternion rotation) {
    return With(component, [&](Transform& t) { t.SetLocalRotation(rotation); });
  }
  template <class T>
  static Orvalis::Handle<T> LocalRotationIdentity(Of<T> component) {
    return LocalRotation(component, Orvalis::kNoRotation);
  }
  template <class T>
  static Quaternion GetLocalRotation(Of<T> component) {
    return component->GetTransform().LocalRotation();
  }

  // Local scale.

  template <class T>
  static Orvalis::Handle<T> LocalScale(Of<T> component, Vector3 scale) {
    return With(component, [&](Transform& t) { t.SetLocalScale(scale); });
  }
  template <class T>
  static Orvalis::Handle<T> LocalScale(Of<T> component, float xyz) {
    return LocalScale(component, Vector3(xyz));
  }
  template <class T>
  static Orvalis::Handle<T> LocalScale(Of<T> component, float x, float y, float z) {
    return LocalScale(component, Vector3(x, y, z));
  }
  template <class T>
  static Orvalis::Handle<T> LocalScale(Of<T> component, float x, float y) {
    // Leaves the z scale as it is, unlike the form with one number, which sets all three axes.
    return With(component, [&](Transform& t) { t.SetLocalScale({x, y, t.LocalScale().z}); });
  }
  template <class T>
  static Orvalis::Handle<T> LocalScaleX(Of<T> component, float x) {
    // Position has helpers for one axis of a bare `Transform`; scale has none, so the read, change
    // and write stand here.
    return With(component, [&](Transform& t) { t.SetLocalScale(WithAxis(t.LocalScale(), 0, x)); });
  }
  template <class T>
  static Orvalis::Handle<T> LocalScaleY(Of<T> component, float y) {
    return With(component, [&](Transform& t) { t.SetLocalScale(WithAxis(t.LocalScale(), 1, y)); });
  }
  template <class T>
  static Orvalis::Handle<T> LocalScaleZ(Of<T> component, float z) {
    return With(component, [&](Transform& t) { t.SetLocalScale(WithAxis(t.LocalScale(), 2, z)); });
  }
  template <class T>
  static Orvalis::Handle<T> LocalScaleIdentity(Of<T> component) {
    return LocalScale(component, Vector3(1));
  }
  template <class T>
  static Vector3 GetLocalScale(Of<T> component) {
    return component->GetTransform().LocalScale();
  }

  // World position.

  template <class T>
  static Orvalis::Handle<T> Position(Of<T> component, Vector3 position) {
    // Works in world space. `LocalPosition` with the same numbers gives another place once the
    // parent is moved, turned or scaled.
    return With(component, [&](Transform& t) { t.SetPosition(position); });
  }
  template <class T>
  static Orvalis::Handle<T> Position(Of<T> component, float x, float y, float z) {
    return Position(component, Vector3(x, y, z));
  }
  template <class T>
  static Orvalis::Handle<T> Position(Of<T> component, float x, float y) {
    // The z kept here is the world one, read just before the write.
    return With(component, [&](Transform& t) { t.SetPosition({x, y, t.Position().z}); });
  }
  template <class T>
  static Orvalis::Handle<T> PositionX(Of<T> component, float x) {
    return With(component, [&](Transform& t) { SetPositionX(t, x); });
  }
  template <class T>
  static Orvalis::Handle<T> PositionY(Of<T> component, float y) {
    return With(component, [&](Transform& t) { SetPositionY(t, y); });
  }
  template <class T>
  static Orvalis::Handle<T> PositionZ(Of<T> component, float z) {
    return With(component, [&](Transform& t) { SetPositionZ(t, z); });
  }
  /// The new value is `setter` of the present one.
  template <class T, std::invocable<float> Setter>
  static Orvalis::Handle<T> PositionX(Of<T> component, const Setter& setter) {
    // The setter gets the present world x: one that doubles its input moves a component from x 3
    // to x 6. `std::invocable<float>` keeps plain numbers out of this form; without it an `int`
    // argument would match `Setter` better than `float`.
    return PositionX(component, static_cast<float>(setter(component->GetTransform().Position().x)));
  }
  template <class T, std::invocable<float> Setter>
  static Orvalis::Handle<T> PositionY(Of<T> component, const Setter& setter) {
    return PositionY(component, static_cast<float>(setter(component->GetTransform().Position().y)));
  }
  template <class T, std::invocable<float> Setter>
  static Orvalis::Handle<T> PositionZ(Of<T> component, const Setter& setter) {
    return PositionZ(component, static_cast<float>(setter(component->GetTransform().Position().z)));
  }
  template <class T>
  static Orvalis::Handle<T> PositionIdentity(Of<T> component) {
    return Position(component, Vector3(0));
  }
  template <class T>
  static Vector3 GetPosition(Of<T> component) {
    return component->GetTransform().Position();
  }

  // World rotation and scale.

  template <class T>
  static Orvalis::Handle<T> Rotation(Of<T> component, Quaternion rotation) {
    return With(component, [&](Transform& t) { t.SetRotation(rotation); });
  }
  template <class T>
  static Orvalis::Handle<T> RotationIdentity(Of<T> component) {
    return Rotation(component, Orvalis::kNoRotation);
  }
  template <class T>
  static Quaternion GetRotation(Of<T> component) {
    return component->GetTransform().Rotation();
  }

  /// All four give the scale in the world.
  template <class T>
  static Vector3 GetGlobalScale(Of<T> component) {
    // The world scale can only be read here; the scale setters above write the local one.
    return component->GetTransform().WorldScale();
  }
  template <class T>
  static Vector3 GetScale(Of<T> component) {
    return GetGlobalScale(component);
  }
  template <class T>
  static Vector3 GetWorldScale(Of<T> component) {
    return GetGlobalScale(component);
  }
  template <class T>
  static Vector3 GetLossyScale(Of<T> component) {
    return GetGlobalScale(component);
  }

  // Whole resets.

  template <class T>
  static Orvalis::Handle<T> LocalIdentity(Of<T> component) {
    return With(component, [](Transform& t) { InitTransformLocal(t); });
  }
  /// The world position and rotation, and the local scale.
  template <class T>
  static Orvalis::Handle<T> Identity(Of<T> component) {
    // Under an unrotated, unscaled parent at (5, 0, 0) this leaves the local position at (-5, 0,
    // 0), where `LocalIdentity` would put the object at (5, 0, 0) in the world.
    return With(component, [](Transform& t) {
      t.SetPosition(Vector3(0));
      t.SetRotation(Orvalis::kNoRotation);
      // The world scale can still differ from 1 under a scaled parent.
      t.SetLocalScale(Vector3(1));
    });
  }
  // Takes a bare transform, for callers without a component handle. Afterwards the object shares
  // its parent's pose.
  static void InitTransformLocal(Transform& transform) {
    transform.SetLocalPosition(Vector3(0));
    transform.SetLocalScale(Vector3(1));
    transform.SetLocalRotation(Orvalis::kNoRotation);
  }

  // One axis of a transform.

  static void SetPositionX(Transform& t, float x) { t.SetPosition(WithAxis(t.Position(), 0, x)); }
  // Reads all three world axes and writes them back with y changed. Setting several axes in turn
  // costs a read and a write for each, while `Position` with three numbers does it in one write.
  static void SetPositionY(Transform& t, float y) { t.SetPosition(WithAxis(t.Position(), 1, y)); }
  static void SetPositionZ(Transform& t, float z) { t.SetPosition(WithAxis(t.Position(), 2, z)); }
  static void SetLocalPositionX(Transform& t, float x) { t.SetLocalPosition(WithAxis(t.LocalPosition(), 0, x)); }
  static void SetLocalPositionY(Transform& t, float y) { t.SetLocalPosition(WithAxis(t.LocalPosition(), 1, y)); }
  static void SetLocalPositionZ(Transform& t, float z) { t.SetLocalPosition(WithAxis(t.LocalPosition(), 2, z)); }

  // Children.

  /// Destroys the object of each direct child.
  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Handle<T> DestroyChildren(Of<T> component) {
    // Hands the owner to the overload for scene objects, which does the work. The owner itself
    // stays, so the component can be returned.
    DestroyChildren(Orvalis::Handle<Orvalis::SceneObject>(component->Object()));
    return component;
  }
  static Orvalis::Handle<Orvalis::SceneObject> DestroyChildren(
      const Orvalis::Handle<Orvalis::SceneObject>& sceneObject);

  // Searches. A visit's result counts when it is neither null nor `failReturnValue`.

  /// The root first, then its children, then theirs.
  template <class Para, class Result>
  static Result BFSVisit(Transform& root, const std::function<Result(Transform&, Para)>& visitFunc, Para para,
                         Result failReturnValue) {
    // The root is tested before the loop, because the loop tests children as it finds them and
    // queues those that did not count. For A with children B and C, and D under B, the calls run
    // A, B, C, D.
    if (Result result = visitFunc(root, para); Counts(result, failReturnValue)) return result;
    // Plain pointers wait in the queue, so `visitFunc` must not destroy objects of the tree during
    // the walk.
    std::deque<Transform*> queue{&root};
    while (!queue.empty()) {
      const Orvalis::SceneObject& node = queue.front()->Object();
      queue.pop_front();
      for (int index = 0; index < node.ChildCount(); ++index) {
        Transform& child = node.Child(index)->GetTransform();
        if (Result result = visitFunc(child, para); Counts(result, failReturnValue)) return result;
        queue.push_back(&child);
      }
    }
    // Reached when no visit counted, so the caller knows a miss by this value.
    return failReturnValue;
  }

  /// The root first, then each child's subtree in order.
  template <class Para, class Result>
  static Result DFSVisit(Transform& root, const std::function<Result(Transform&, Para)>& visitFunc, Para para,
                         Result failReturnValue) {
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
      Transform& node = *stack.back();
      stack.pop_back();
      if (Result result = visitFunc(node, para); Counts(result, failReturnValue)) return result;
      const Orvalis::SceneObject& object = node.Object();
      // Pushed from the last to the first, so that the first child is popped next. For A with
      // children B and C, and D under B, the calls run A, B, D, C; pushing forwards would give A,
      // C, B, D.
      for (int index = object.ChildCount() - 1; index >= 0; --index) {
        stack.push_back(&object.Child(index)->GetTransform());
      }
    }
    return failReturnValue;
  }

  /// The `T` of the first object of that name, the root included, breadth first. A miss is logged.
  template <class T>
  static Orvalis::Handle<T> FindComponent_BFS(Transform& transform, const std::string& childName) {
    // The first object of that name decides: if it has no `T`, the search does not go on to
    // another of the same name. The empty handle `{}` stands for a miss.
    return ComponentOfNamed<T>(
        transform, childName,
        BFSVisit<std::string, Orvalis::Handle<Transform>>(transform, &NamedTransform, childName, {}));
  }
  /// The same, depth first.
  template <class T>
  static Orvalis::Handle<T> FindComponent_DFS(Transform& transform, const std::string& childName) {
    // The result can differ from breadth first only where the name occurs more than once: a deep
    // match under the first child wins over a shallow one under the second.
    return ComponentOfNamed<T>(
        transform, childName,
        DFSVisit<std::string, Orvalis::Handle<Transform>>(transform, &NamedTransform, childName, {}));
  }

  /// The `T` of the object at a name or path below this one. A miss is logged if `reportError`.
  template <class T>
  static Orvalis::Handle<T> FindComponent(const Transform& transform, std::string_view name, bool reportError) {
    const auto child = transform.Object().Find(name);
    // A missing object and a missing component both return an empty handle; only the logged
    // message tells them apart.
    if (!child) {
      if (reportError) Orvalis::console::Error("Transform is null, name = " + std::string(name));
      return {};
    }
    const auto component = child->GetComponent<T>();
    if (!component && reportError) Orvalis::console::Error("Component is null, type = " + Orvalis::TypeName<T>());
    return component;
  }

  /// The first object with the tag, the root included, breadth first.
  static Orvalis::Handle<Transform> FindChild_ByTag(Transform& transform, const std::string& tag);

  /// Appends the `T` of each object of the subtree, children before their parent. An inactive object and all below it
  /// are skipped unless `includeInactive`.
  template <class T>
  static void GetChildren(const Transform& transform, bool includeInactive, std::vector<Orvalis::Handle<T>>& list) {
    const Orvalis::SceneObject& object = transform.Object();
    if (!includeInactive && !object.IsActive()) return;
    for (int index = 0; index < object.ChildCount(); ++index) {
      // Descends before adding this object, which gives the order: A with children B and C, and D
      // under B, yields D, B, C, A.
      if (const auto child = object.Child(index)) GetChildren(child->GetTransform(), includeInactive, list);
    }
    // Adds at most one `T` per object. The list is not cleared first, so the results of several
    // calls add up.
    if (const auto own = object.GetComponent<T>()) list.push_back(own);
  }

  /// With `recursive` children first, as `GetChildren` gives them; without, the engine's search from the top down.
  template <class T>
  static std::vector<Orvalis::Handle<T>> FindComponentsInChildren(const Transform& transform, bool recursive,
                                                                  bool includeInactive) {
    // The order here is the engine's, so callers that rely on children before their parent need
    // `recursive`.
    if (!recursive) {
      return transform.Object().GetComponentsInChildren<T>(includeInactive ? Orvalis::Inactive::Include
                                                                           : Orvalis::Inactive::Skip);
    }
    std::vector<Orvalis::Handle<T>> found;
    GetChildren(transform, includeInactive, found);
    return found;
  }

  /// One `T`: this object's, or the nearest ancestor's.
  template <class T>
  static Orvalis::Handle<T> GetComponentsInParent(const Orvalis::Handle<Transform>& transform) {
    if (!transform) return {};
    if (const auto own = transform->Object().GetComponent<T>()) return own;
    // This object was tested above, so the search goes on one step up. A root has no parent and
    // ends it with an empty handle.
    const auto parent = transform->Object().Parent();
    return parent ? parent->GetComponentInParents<T>() : Orvalis::Handle<T>();
  }

  /// The first child of that name, looking into each child's subtree right after the child when `recursive`.
  /// Inactive children, and what is below them, count only if `includeInactive`.
  static Orvalis::Handle<Transform> GetChildByName(const Transform& transform, std::string_view name, bool recursive,
                                                   bool includeInactive);

 private:
  // The common way from a handle to its transform for the pose setters. The handle is used without
  // a test, so it must hold a component. The action runs before the return, which is why the
  // lambdas may capture by reference.
  template <class T, class Action>
  static Orvalis::Handle<T> With(Of<T> component, const Action& action) {
    action(component->GetTransform());
    return component;
  }

  // `vector` is a copy, so the caller's value stays as it was. `axis` is 0 for x, 1 for y and 2
  // for z: (1, 2, 3) with axis 1 and value 9 gives (1, 9, 3).
  static Vector3 WithAxis(Vector3 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
  }

  template <class Result>
  static bool Counts(const Result& result, const Result& failReturnValue) {
    // Null is tested only for result types that compare with `nullptr`; for others, such as `int`,
    // the branch is left out. With `int` and a `failReturnValue` of -1, a result of 0 counts and
    // -1 does not.
    if constexpr (requires { result == nullptr; }) {
      if (result == nullptr) return false;
    }
    return !(result == failReturnValue);
  }

  // Matches one object by its exact name, in the signature that the visits call. Its empty handle
  // for another name keeps the walk going.
  static Orvalis::Handle<Transform> NamedTransform(Transform& transform, std::string name);

  // Second half of both searches by name: turns the object found into its `T` and logs which of
  // the two was missing. `root` serves only to name the starting object in the message.
  template <class T>
  static Orvalis::Handle<T> ComponentOfNamed(const Transform& root, const std::string& childName,
                                             const Orvalis::Handle<Transform>& found) {
    if (!found) {
      Orvalis::console::Error(
          Orvalis::text::Format("cann't find child transform {0} in {1}", childName, root.Object().Name()));
      return {};
    }
    const auto component = found->Object().GetComponent<T>();
    if (!component) Orvalis::console::Error("Component is null, type = " + Orvalis::TypeName<T>());
    return component;
  }
};

}  // namespace brinnet
