/*
 * Keeps the scene as a tree whose nodes own their children and components, while the world owns
 * the roots. Objects move through Unlink and Link, which choose the owning list by `parent_`;
 * destroyed ones pass to the world by Bury instead of being freed on the spot. Each object caches
 * whether it is active in the tree, and a change of flag, parent or dormancy takes effect when
 * RefreshActivity updates that cache downward and then runs the affected components. Cloning fills
 * a dormant copy and wakes it last.
 */
#include "orvalis/platform/scene/scene_object.h"

#include <algorithm>
#include <limits>

#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/scene/internal/world.h"
#include "orvalis/platform/scene/layers.h"
#include "orvalis/platform/scene/transform.h"

namespace Orvalis {
namespace {

/// Searches from the back, where the short-lived entries are.
template <class T>
auto PositionOf(std::vector<std::unique_ptr<T>>& owners, const T& owned) {
  const auto found =
      std::find_if(owners.rbegin(), owners.rend(), [&](const auto& each) { return each.get() == &owned; });
  // `base()` points one past the match in forward order, so one step back lands on it. This
  // requires that `owned` is in the list.
  return std::prev(found.base());
}

template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& owners, const T& owned) {
  const auto position = PositionOf(owners, owned);
  auto owner = std::move(*position);
  owners.erase(position);
  return owner;
}

}  // namespace

SceneObject::SceneObject(std::string name) : world_(internal::World::Current()), name_(std::move(name)) {
  // The transform goes in first and so takes index 0 of `components_`. Attach is used instead of
  // Add, so it is not reconciled.
  transform_ = new Transform;
  Attach(std::unique_ptr<Component>(transform_), internal::kClassOf<Transform>);
}

SceneObject::~SceneObject() = default;

Handle<SceneObject> SceneObject::Create(std::string name, const Handle<SceneObject>& parent) {
  // Resolved first, so that a destroyed parent throws before any object is made.
  SceneObject* const under = AsParent(parent);
  SceneObject& object = Link(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))), under);
  object.RefreshActivity();
  return object;
}

Handle<SceneObject> SceneObject::CreateDormant(std::string name) {
  SceneObject& object = Link(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))), nullptr);
  // No RefreshActivity follows, so `activeInTree_` keeps its initial false, and everything created
  // below inherits that.
  object.dormant_ = true;
  return object;
}

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + '/' + name_ : name_; }

bool SceneObject::IsDormant() const { return dormant_ || (parent_ && parent_->IsDormant()); }

void SceneObject::KeepAcrossScenes() {
  if (parent_) return parent_->KeepAcrossScenes();
  kept_ = true;
}

// Activity and destruction. Both first settle the flags of the whole subtree and only then run handlers, over a list
// of their own. Its plain pointers hold whatever the handlers do, because nothing is freed before the frame ends.

void SceneObject::SetLayer(int layer) {
  layers::RequireValid(layer);
  layer_ = layer;
}

void SceneObject::SetActive(bool active) {
  if (std::exchange(active_, active) == active) return;
  world_.Touch();
  RefreshActivity();
}

void SceneObject::RefreshActivity() {
  std::vector<Component*> affected;
  UpdateActiveInTree(affected);
  // Two passes, so that every affected component has had its Wake before the first Reconcile.
  for (Component* component : affected) component->Wake();
  for (Component* component : affected) component->Reconcile();
}

void SceneObject::UpdateActiveInTree(std::vector<Component*>& affected) {
  // Reads the parent's cached flag, so a parent must be settled before its children; the recursion
  // below keeps that order. A root depends on the world instead.
  const bool active = active_ && !dormant_ && !ending_ && (parent_ ? parent_->activeInTree_ : !world_.IsClosing());
  // An unchanged result cannot change anything below, so the walk stops. If A is hidden while its
  // child B is already switched off, B stays false and its subtree is not listed.
  if (std::exchange(activeInTree_, active) == active) return;
  for (const auto& component : components_) {
    if (component.get() != transform_) affected.push_back(component.get());
  }
  for (const auto& child : children_) child->UpdateActiveInTree(affected);
}

void SceneObject::Destroy() {
  if (ending_) return;
  std::vector<SceneObject*> objects;
  std::vector<Component*> components;
  MarkEnding(objects, components);
  // Only the top object leaves its list; the descendants stay owned by their parents and are
  // buried with it. Unlink needs `parent_` to find the list, and the handlers below can still read
  // it, so it is cleared last.
  world_.Bury(Unlink());

  for (Component* component : components) component->Reconcile();
  for (Component* component : components) component->NotifyDestroy();

  // Handles expire only after the last handler has run, so until then the handlers can reach the
  // dying objects through them.
  for (Component* component : components) component->ExpireHandles();
  for (SceneObject* object : objects) object->ExpireHandles();
  parent_ = nullptr;
}

void SceneObject::MarkEnding(std::vector<SceneObject*>& objects, std::vector<Component*>& components) {
  ending_ = true;
  activeInTree_ = false;
  objects.push_back(this);
  for (const auto& component : components_) {
    // A component that was already ending is left out, so this destruction does not notify it
    // again.
    if (!std::exchange(component->ending_, true)) components.push_back(component.get());
  }
  for (const auto& child : children_) child->MarkEnding(objects, components);
}

void SceneObject::RequireAlive() const {
  if (ending_) throw MissingObjectError("The object \"" + name_ + "\" has been destroyed.");
}

// The tree.

SceneObject* SceneObject::AsParent(const Handle<SceneObject>& parent) {
  // Tests the id and not whether the target lives: a handle to a destroyed parent has to throw,
  // not pass for "no parent" and put the object at the top level.
  if (parent.Id() == 0) return nullptr;
  parent->RequireAlive();
  return parent.Get();
}

SceneObject::Objects& SceneObject::Siblings() const { return parent_ ? parent_->children_ : world_.Roots(); }

std::unique_ptr<SceneObject> SceneObject::Unlink() {
  world_.Touch();
  return TakeOut(Siblings(), *this);
}

SceneObject& SceneObject::Link(std::unique_ptr<SceneObject> object, SceneObject* parent) {
  // Must precede Siblings, which picks the new owning list by `parent_`. For the same reason
  // Unlink has to run while the old parent is still set.
  object->parent_ = parent;
  object->world_.Touch();
  Objects& siblings = object->Siblings();
  return *siblings.emplace_back(std::move(object));
}

void SceneObject::SetParent(const Handle<SceneObject>& parent, Keep keep) {
  RequireAlive();
  SceneObject* const under = AsParent(parent);
  if (under == parent_) return;
  if (under && under->IsWithin(*this)) throw ArgumentError("\"" + name_ + "\" cannot become its own descendant.");
  // The last of the checks; all of them come before the first change, so a refused move leaves the
  // tree as it was. The top level counts as not dormant.
  if (IsDormant() != (under && under->IsDormant())) {
    throw ArgumentError("\"" + name_ + "\" cannot move into or out of a dormant tree.");
  }

  // An object that leaves a surviving tree for the top level goes on surviving.
  const SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  kept_ = root->kept_;

  // Read before the move, because the same local pose gives another world pose under another
  // parent.
  const Transform::WorldPose pose = transform_->Pose();
  Link(Unlink(), under);
  if (keep == Keep::WorldPose) transform_->SetPose(pose);
  RefreshActivity();
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

Handle<SceneObject> SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) {
    throw ArgumentOutOfRangeError("\"" + name_ + "\" has no child " + std::to_string(index) + ".");
  }
  return children_[index].get();
}

int SceneObject::SiblingIndex() const {
  RequireAlive();
  return static_cast<int>(PositionOf(Siblings(), *this) - Siblings().begin());
}

void SceneObject::SetSiblingIndex(int index) {
  RequireAlive();
  Objects& siblings = Siblings();
  // Taken out first, so `index` is the final position and the clamp uses the shortened list: in A,
  // B, C, moving A to 1 gives B, A, C, and any index from 2 up gives B, C, A.
  auto self = Unlink();
  siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), std::move(self));
}

void SceneObject::MakeLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

// Takes one step off the path and recurses with the rest: "Content/Title" looks for children named
// "Content", then for "Title" in each.
Handle<SceneObject> SceneObject::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view step = path.substr(0, slash);
  const auto rest = [&](const SceneObject& next) -> Handle<SceneObject> {
    return slash == path.npos ? const_cast<SceneObject*>(&next) : next.Find(path.substr(slash + 1));
  };

  // An empty step stays here, so "" gives the object itself and "A//B" means the same as "A/B".
  if (step.empty() || step == ".") return rest(*this);
  if (step == "..") return parent_ ? rest(*parent_) : nullptr;
  for (const auto& child : children_) {
    if (child->name_ != step) continue;
    // A dead end goes on to the next sibling of the same name, so a first "Content" without a
    // "Title" does not hide a second one that has it.
    if (auto found = rest(*child)) return found;
  }
  return {};
}

// Components.

Handle<Component> SceneObject::AddComponent(std::string_view className) {
  const internal::ComponentClass& componentClass = *ComponentRegistry::Current().Get(className).Class;
  auto component = componentClass.Create();
  // Taken before the move below empties `component`.
  const Handle<Component> handle = component.get();
  Add(std::move(component), componentClass);
  return handle;
}

void SceneObject::Add(std::unique_ptr<Component> component, const internal::ComponentClass& componentClass) {
  RequireAlive();
  // Reconcile is what sets Add apart from Attach, which the constructor and cloning use to put a
  // component in place without starting it.
  Attach(std::move(component), componentClass).Reconcile();
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, const internal::ComponentClass& componentClass) {
  if (const auto* anchor = dynamic_cast<const Anchor*>(component.get())) transform_->SetAnchor(anchor);
  component->object_ = this;
  // Only the address is kept, and cloning reads it later, so the class description must outlive
  // the component.
  component->class_ = &componentClass;
  world_.Touch();
  return *components_.emplace_back(std::move(component));
}

void SceneObject::Remove(Component& component) {
  if (dynamic_cast<const Anchor*>(&component)) transform_->SetAnchor(nullptr);
  world_.Touch();
  // Buried, not freed, so the caller's reference outlives this call.
  world_.Bury(TakeOut(components_, component));
}

bool SceneObject::Send(std::string_view method, std::string_view text) {
  bool received = false;
  // Walks a list of handles, not `components_`, because a called method may add or destroy
  // components; those gone by their turn are skipped.
  for (const auto& component : GetComponents<Component>()) {
    if (!component) continue;
    try {
      received |= component->Receive(method, text);
    } catch (...) {
      // A method that throws was still found, so it counts as received, and the remaining
      // components get their call.
      received = true;
      internal::ReportFailure(std::current_exception());
    }
  }
  return received;
}

// Cloning.

struct SceneObject::Cloning {
  internal::Counterparts Counterparts;
  std::vector<std::pair<const Component*, Component*>> Components;
};

Handle<SceneObject> SceneObject::Clone(const Handle<SceneObject>& parent,
                                       const std::function<void(SceneObject&)>& prepare) const {
  RequireAlive();
  SceneObject* const under = AsParent(parent);
  // The clone is built apart, since its parent may lie in the tree that is being copied.
  SceneObject& clone = *CreateDormant(name_);
  try {
    Cloning cloning;
    CopyStructureTo(clone, cloning);
    // Needs the whole structure in place, since a field may refer to an object or component that
    // was copied later than its owner.
    for (const auto& [from, to] : cloning.Components) from->class_->CopyFields(*from, *to, cloning.Counterparts);
    // The root is still dormant here, so `prepare` sees it under its final parent with nothing
    // awake. If anything in this block throws, the unfinished clone is destroyed.
    Link(clone.Unlink(), under);
    if (prepare) prepare(clone);
  } catch (...) {
    clone.Destroy();
    throw;
  }
  clone.dormant_ = false;
  clone.RefreshActivity();
  return clone;
}

void SceneObject::CopyStructureTo(SceneObject& copy, Cloning& cloning) const {
  copy.active_ = active_;
  copy.layer_ = layer_;
  copy.tag_ = tag_;
  copy.transform_->CopyLocalPose(*transform_);
  cloning.Counterparts.Add(*this, copy);
  for (const auto& component : components_) {
    const internal::ComponentClass& componentClass = *component->class_;
    Component& twin =
        component.get() == transform_ ? *copy.transform_ : copy.Attach(componentClass.Create(), componentClass);
    twin.enabled_ = component->enabled_;
    cloning.Counterparts.Add(*component, twin);
    cloning.Components.emplace_back(component.get(), &twin);
  }
  // Create refreshes activity, but `copy` is inactive in its dormant tree, so the new child stays
  // inactive too.
  for (const auto& child : children_) child->CopyStructureTo(*Create(child->name_, copy), cloning);
}

}  // namespace Orvalis
