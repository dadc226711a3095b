/*
 * Parks an object between uses by switching its parts off, and later switches back on those that
 * were on when their state was recorded. Initialize takes that record once, ReturnToPool makes
 * sure it exists before disabling anything, and AwakeFromPool only reads it. Both moves set the
 * in-pool flag and then raise their event last, so listeners find the object already switched
 * over.
 */
#include "orvalis/framework/assets/pool_object.h"

#include <algorithm>

#include "orvalis/framework/assets/extension_methods.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/render/renderer.h"
#include "orvalis/platform/scene/scene_object.h"
#include "orvalis/platform/simulation/particle_system.h"
#include "orvalis/platform/simulation/physics.h"

namespace brinnet::AssetManagement::Pooling {

using namespace Orvalis;
using ExtensionMethods::ForEach;

namespace {

/// What has an enabled flag and is recorded apart from the behaviours.
bool IsRecordedApart(const Component& component) {
  // Audio sources are not listed here, so one on the object itself is also recorded as a behaviour
  // and gets disabled with them, while one on a child is only stopped.
  return dynamic_cast<const Transform*>(&component) || dynamic_cast<const simulation::Collider*>(&component) ||
         dynamic_cast<const render::Renderer*>(&component) || dynamic_cast<const simulation::RigidBody*>(&component) ||
         dynamic_cast<const simulation::ParticleSystem*>(&component);
}

}  // namespace

void PoolObject::Initialize() {
  // Without this guard, a call on a pooled object would record its switched-off parts as the state
  // to come back to.
  if (initialized_) return;
  const SceneObject& object = Object();
  for (const auto& component : object.Components()) {
    // This component leaves itself out, so returning to the pool does not disable it.
    if (component.get() != this && !IsRecordedApart(*component)) {
      _behaviours.push_back({component.get(), component->IsEnabled()});
    }
  }
  for (const auto& collider : object.GetComponents<simulation::Collider>()) {
    _colliders.push_back({collider, collider->IsEnabled()});
  }
  for (const auto& renderer : object.GetComponents<render::Renderer>()) {
    _renderers.push_back({renderer, renderer->IsEnabled()});
  }
  // Inactive children are searched too, so a system under a child that is off now is still stopped
  // and replayed later.
  _particleSystems = object.GetComponentsInChildren<simulation::ParticleSystem>(Inactive::Include);
  for (const auto& source : object.GetComponentsInChildren<simulation::AudioSource>(Inactive::Include)) {
    _audioSources.push_back({source, source->IsEnabled()});
  }
  for (const auto& child : object.Children()) _childObjectStates.push_back({Handle(child.get()), child->IsActive()});
  _rigidbody = object.GetComponent<simulation::RigidBody>();
  _wasKinematic = _rigidbody && _rigidbody->IsKinematic();

  auto behaviours = object.GetComponents<PoolBehaviour>();
  ForEach(&behaviours, [this](const Handle<PoolBehaviour>& behaviour) { behaviour->SetPoolObject(this); });
  initialized_ = true;
}

void PoolObject::ReturnToPool() {
  Initialize();
  if (const auto pool = myPool()) {
    // The pool is told first: during this call the object is still at its old place and inPool()
    // still gives its old value.
    pool->PoolObjectReturned(*this);
  } else {
    console::Error("I DONT HAVE A POOL!");
  }
  Transform& transform = GetTransform();
  transform.SetLocalPosition(Vector3(0));
  transform.SetLocalRotation(kNoRotation);

  const auto disable = [](const auto& recorded) {
    if (recorded.Component) recorded.Component->SetEnabled(false);
  };
  ForEach(&_behaviours, disable);
  ForEach(&_colliders, disable);
  ForEach(&_renderers, disable);
  SceneObject& object = Object();
  // This walks the children present now, not the recorded ones, so a child added since is switched
  // off as well.
  for (int child = 0; child < object.ChildCount(); ++child) object.Child(child)->SetActive(false);

  for (const auto& system : _particleSystems) {
    if (system) system->Stop();
  }
  for (const auto& [source, wasEnabled] : _audioSources) {
    if (source) source->Stop();
  }
  if (_rigidbody) {
    _rigidbody->SetKinematic(true);
    // Clearing both velocities keeps motion from the last use out of the next one.
    _rigidbody->SetVelocity(Vector3(0));
    _rigidbody->SetAngularVelocity(Vector3(0));
    _rigidbody->SetRotation(kNoRotation);
    _rigidbody->SetRotationFrozen(true);
    _rigidbody->Sleep();
  }
  inPool_ = true;
  returnToPool_.Raise();
}

void PoolObject::AwakeFromPool() {
  const auto restore = [](const auto& recorded) {
    // With A recorded as on and B as off, the return disables both and this enables only A, even
    // if play had switched B on meanwhile.
    if (recorded.Component && recorded.WasEnabled) recorded.Component->SetEnabled(true);
  };
  for (const auto* recorded : {&_behaviours, &_colliders, &_renderers}) {
    for (const auto& entry : *recorded) restore(entry);
  }
  // Children are matched by who they are, not by their index: one that came later was not recorded and stays as it
  // is, and one that went shifts nobody else's flag.
  SceneObject& object = Object();
  for (int child = 0; child < object.ChildCount(); ++child) {
    const Handle<SceneObject> current = object.Child(child);
    const auto recorded = std::ranges::find(_childObjectStates, current, &Recorded<SceneObject>::Component);
    if (recorded != _childObjectStates.end() && recorded->WasEnabled) current->SetActive(true);
  }
  for (const auto& system : _particleSystems) {
    if (!system) continue;
    system->Stop(true);
    system->Play(true);
  }
  for (const auto& [source, wasEnabled] : _audioSources) {
    // A source recorded as off is skipped whole, whereas particle systems carry no flag and are
    // all replayed.
    if (!source || !wasEnabled) continue;
    source->SetEnabled(true);
    source->Stop();
    source->Play();
  }
  if (_rigidbody) {
    _rigidbody->SetKinematic(_wasKinematic);
    _rigidbody->SetRotationFrozen(false);
  }
  inPool_ = false;
  awakeFromPool_.Raise();
}

// Removal relies on delegates built here matching those of an earlier call by target and method.
// Setting the same object twice therefore leaves one subscription, not two.
void PoolBehaviour::SetPoolObject(Handle<IPoolObject> poolObject) {
  const Delegate<void()> awake(Handle(this), &PoolBehaviour::OnAwakeFromPool);
  const Delegate<void()> returned(Handle(this), &PoolBehaviour::OnReturnToPool);
  if (_poolObject) {
    _poolObject->AwakeFromPoolEvent() -= awake;
    _poolObject->ReturnToPoolEvent() -= returned;
  }
  _poolObject = std::move(poolObject);
  if (_poolObject) {
    _poolObject->AwakeFromPoolEvent() += awake;
    _poolObject->ReturnToPoolEvent() += returned;
  }
}

}  // namespace brinnet::AssetManagement::Pooling
