/*
 * Tree operations that need no template: destroying children, the matching by name and tag that is
 * handed to the visits, and a recursive search by name. A miss is told by an empty handle, which
 * the visits take as a sign to go on.
 */
#include "orvalis/framework/extensions/transform_extension.h"

namespace brinnet {

using namespace Orvalis;

// Walks from the last child down, so that a removal does not shift an index still to come.
Handle<SceneObject> TransformExtension::DestroyChildren(const Handle<SceneObject>& sceneObject) {
  // Destruction takes a child out of the list at once.
  for (int index = sceneObject->ChildCount() - 1; index >= 0; --index) sceneObject->Child(index)->Destroy();
  return sceneObject;
}

Handle<Transform> TransformExtension::NamedTransform(Transform& transform, std::string name) {
  return transform.Object().Name() == name ? Handle<Transform>(transform) : Handle<Transform>();
}

Handle<Transform> TransformExtension::FindChild_ByTag(Transform& transform, const std::string& tag) {
  const std::function<Handle<Transform>(Transform&, std::string)> tagged = [](Transform& node, std::string wanted) {
    return node.Object().Tag() == wanted ? Handle<Transform>(node) : Handle<Transform>();
  };
  return BFSVisit<std::string, Handle<Transform>>(transform, tagged, tag, {});
}

Handle<Transform> TransformExtension::GetChildByName(const Transform& transform, std::string_view name, bool recursive,
                                                     bool includeInactive) {
  const SceneObject& object = transform.Object();
  for (int index = 0; index < object.ChildCount(); ++index) {
    const Handle<SceneObject> child = object.Child(index);
    // Passes over the subtree too, so an active child below an inactive one is not found.
    if (!includeInactive && !child->IsActive()) continue;
    // Tested before the descent; the starting transform itself is not compared.
    if (child->Name() == name) return child->GetTransform();
    if (recursive) {
      if (auto found = GetChildByName(child->GetTransform(), name, true, includeInactive)) return found;
    }
  }
  return {};
}

}  // namespace brinnet
