#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/scene/handle.h"
#include "orvalis/platform/simulation/audio_source.h"

namespace Orvalis::simulation {
class ParticleSystem;
class RigidBody;
}  // namespace Orvalis::simulation

namespace brinnet::AssetManagement::Pooling {

class PoolObject;

/// What takes pooled objects back. `IPool<T>` is the same for objects of `T`.
template <class T = PoolObject>
class ORVALIS_API IPool {
 public:
  virtual void PoolObjectReturned(T& poolObject) = 0;

 protected:
  ~IPool() = default;
};

/// An object that can rest in a pool and come out of it again.
class ORVALIS_API IPoolObject {
 public:
  using DelegateAwakeFromPool = void();
  using DelegateReturnToPool = void();

  virtual Orvalis::Event<DelegateAwakeFromPool>& AwakeFromPoolEvent() = 0;
  virtual Orvalis::Event<DelegateReturnToPool>& ReturnToPoolEvent() = 0;
  virtual bool inPool() const = 0;
  /// Empty for none, and once the pool is gone.
  virtual std::shared_ptr<IPool<>> myPool() const = 0;
  virtual void SetMyPool(std::weak_ptr<IPool<>> pool) = 0;
  virtual void AwakeFromPool() = 0;
  virtual void ReturnToPool() = 0;

 protected:
  ~IPoolObject() = default;
};

/// Switches its object off as it goes into a pool, and back to the state it recorded at the start as it comes out:
/// its behaviours, colliders and renderers, its direct children, and the particle systems, sounds and rigid body.
/// Main thread only.
class ORVALIS_API PoolObject final : public Orvalis::Component, public IPoolObject {
 public:
  Orvalis::Event<DelegateAwakeFromPool>& AwakeFromPoolEvent() override { return awakeFromPool_; }
  Orvalis::Event<DelegateReturnToPool>& ReturnToPoolEvent() override { return returnToPool_; }
  bool inPool() const override { return inPool_; }
  std::shared_ptr<IPool<>> myPool() const override { return myPool_.lock(); }
  void SetMyPool(std::weak_ptr<IPool<>> pool) override { myPool_ = std::move(pool); }
  bool initialized() const { return initialized_; }

  /// Records the state to come back to, once: when the component wakes, or else as it first goes into a pool.
  void Initialize();

  /// Brings back what was on at the start and nothing else. What has been destroyed since is passed over.
  void AwakeFromPool() override;
  /// Tells the pool, puts the object at its parent's origin and switches everything off. Without a pool it logs an
  /// error and does the rest.
  void ReturnToPool() override;

 private:
  template <class T>
  struct Recorded {
    Orvalis::Handle<T> Component;
    bool WasEnabled = false;
  };

  void OnWake() override { Initialize(); }

  Orvalis::Event<DelegateAwakeFromPool> awakeFromPool_;
  Orvalis::Event<DelegateReturnToPool> returnToPool_;
  std::vector<Recorded<Orvalis::Component>> _behaviours;
  std::vector<Recorded<Orvalis::Component>> _colliders;
  std::vector<Recorded<Orvalis::Component>> _renderers;
  std::vector<Orvalis::Handle<Orvalis::simulation::ParticleSystem>> _particleSystems;
  std::vector<Recorded<Orvalis::simulation::AudioSource>> _audioSources;
  /// Each direct child as it was at the start, and whether it was active.
  std::vector<Recorded<Orvalis::SceneObject>> _childObjectStates;
  Orvalis::Handle<Orvalis::simulation::RigidBody> _rigidbody;
  bool _wasKinematic = false;
  bool inPool_ = false;
  std::weak_ptr<IPool<>> myPool_;
  bool initialized_ = false;
};

/// The base of a game component that wants to know when its pooled object comes and goes.
class ORVALIS_API PoolBehaviour : public Orvalis::Component {
 public:
  /// Listens to `poolObject` in place of the one before; empty for none.
  void SetPoolObject(Orvalis::Handle<IPoolObject> poolObject);

 protected:
  virtual void OnAwakeFromPool() {}
  virtual void OnReturnToPool() {}

 private:
  Orvalis::Handle<IPoolObject> _poolObject;
};

}  // namespace brinnet::AssetManagement::Pooling
