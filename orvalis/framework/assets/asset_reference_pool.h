#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/text/ordered_map.h"
#include "orvalis/framework/assets/asset_manager.h"
#include "orvalis/framework/assets/instance_tracker.h"
#include "orvalis/framework/assets/pool_object.h"
#include "orvalis/platform/device/console.h"

namespace brinnet::AssetManagement::Pooling {

template <class T = void>
class AssetReferencePool;

/// A pool of switched-off instances of one asset, registered under the key of its reference until it is disposed,
/// which happens by itself when the manager unloads that key. `AssetReferencePool<T>` pools by the component `T` of
/// the asset's root. Main thread only.
///
/// The instances are listed by the manager under the key, and the pool only lends them: disposing a pool destroys none,
/// and an instance destroyed by anyone leaves the pool.
template <>
class ORVALIS_API AssetReferencePool<void> : public IPool<>, public std::enable_shared_from_this<AssetReferencePool<>> {
 public:
  static constexpr int MinimumCapacityDefault = 5;

  AssetReferencePool(const AssetReferencePool&) = delete;
  AssetReferencePool& operator=(const AssetReferencePool&) = delete;
  virtual ~AssetReferencePool() { Dispose(false); }

  /// Every pool that has not been disposed, by key, oldest first.
  static Orvalis::OrderedMap<std::string, std::shared_ptr<AssetReferencePool>>& AllPools();

  static bool TryGetPool(std::string_view key, std::shared_ptr<AssetReferencePool>& pool);
  static bool TryGetPool(const Orvalis::assets::AssetReference& reference, std::shared_ptr<AssetReferencePool>& pool) {
    return TryGetPool(reference.RuntimeKey(), pool);
  }
  /// True when the key has a pool; it is given only if it pools `T`.
  template <std::derived_from<Orvalis::Component> T>
  static bool TryGetPool(const Orvalis::assets::AssetReference& reference,
                         std::shared_ptr<AssetReferencePool<T>>& pool) {
    std::shared_ptr<AssetReferencePool> any;
    const bool found = TryGetPool(reference, any);
    pool = std::dynamic_pointer_cast<AssetReferencePool<T>>(any);
    return found;
  }

  /// One console line per pool.
  static void LogAllPools();

  bool disposed() const { return _disposed; }
  /// The asset has loaded and the first fill is done; false again once disposed.
  virtual bool isReady() const { return _isReady; }
  const Orvalis::assets::AssetReference& assetReference() const { return _assetReference; }
  int initialCapacity() const { return _initialCapacity; }
  const Orvalis::Handle<Orvalis::SceneObject>& objectsParent() const { return _objectsParent; }
  int minimumCapacity() const { return _minimumCapacity; }

  /// The template, once loaded.
  virtual Orvalis::Handle<Orvalis::Component> loadedObject() const = 0;
  /// Each instance that the pool made and that still exists, with its pool object, oldest first.
  virtual std::vector<std::pair<Orvalis::Handle<Orvalis::Component>, Orvalis::Handle<PoolObject>>> collection()
      const = 0;

  /// Makes `count` more instances now, or once the asset has loaded. Does nothing once disposed.
  virtual void AddToPool(int count) = 0;

  /// Moves a returning object under the pool's parent, keeping its place in the world.
  void PoolObjectReturned(PoolObject& poolObject) override;

  /// Unregisters the pool and forgets its instances. A second call does nothing.
  void Dispose() { Dispose(true); }

  /// Such as "brinnet.AssetManagement.Pooling.AssetReferencePool<Health>".
  std::string ToString() const;

 protected:
  /// Throws `ArgumentError` when the key has a pool already.
  AssetReferencePool(Orvalis::assets::AssetReference reference, int initialCapacity,
                     Orvalis::Handle<Orvalis::SceneObject> objectsParent);

  /// A pool that `disposing` is false for is being destroyed, and only marks itself.
  virtual void Dispose(bool disposing);

  /// Files the pool under its key.
  void Register();

  bool _isReady = false;

 private:
  bool _disposed = false;
  Orvalis::assets::AssetReference _assetReference;
  int _initialCapacity;
  Orvalis::Handle<Orvalis::SceneObject> _objectsParent;
  int _minimumCapacity = MinimumCapacityDefault;
};

template <class T>
class ORVALIS_API AssetReferencePool final : public AssetReferencePool<void> {
  static_assert(std::derived_from<T, Orvalis::Component>, "A pool holds components of the asset's root.");

 public:
  using DelegatePoolReady = void();
  using DelegateObjectInstantiated = void(const Orvalis::Handle<T>& obj);
  using InstantiatedAction = std::function<void(const Orvalis::Handle<T>&)>;
  using Entry = std::pair<Orvalis::Handle<T>, Orvalis::Handle<PoolObject>>;

  /// The pool of the reference's key, or a new one. Empty when the key's pool holds another type.
  static std::shared_ptr<AssetReferencePool> GetOrCreate(const Orvalis::assets::AssetReference& reference,
                                                         int initialCapacity,
                                                         Orvalis::Handle<Orvalis::SceneObject> objectsParent,
                                                         InstantiatedAction objectInstantiationAction) {
    std::shared_ptr<AssetReferencePool> pool;
    if (TryGetPool(reference, pool)) return pool;
    pool.reset(new AssetReferencePool(reference, initialCapacity, std::move(objectsParent),
                                      std::move(objectInstantiationAction)));
    pool->Start();
    return pool;
  }
  static std::shared_ptr<AssetReferencePool> GetOrCreate(const Orvalis::assets::AssetReference& reference,
                                                         InstantiatedAction objectInstantiationAction = {}) {
    return GetOrCreate(reference, 10, {}, std::move(objectInstantiationAction));
  }

  using AssetReferencePool<void>::Dispose;

  /// After the first fill.
  Orvalis::Event<DelegatePoolReady> OnPoolReady;
  /// For each instance that the pool makes, after the action given at creation.
  Orvalis::Event<DelegateObjectInstantiated> OnObjectInstantiated;

  Orvalis::Handle<Orvalis::Component> loadedObject() const override { return _loadedObject; }
  std::vector<std::pair<Orvalis::Handle<Orvalis::Component>, Orvalis::Handle<PoolObject>>> collection() const override {
    return {_list.begin(), _list.end()};
  }
  const std::vector<Entry>& entries() const { return _list; }
  /// The manager's load, or a chain that ends after the first fill.
  const AssetManager::ComponentHandle<T>& loadHandle() const { return _loadHandle; }

  void AddToPool(int count) override {
    if (disposed()) return;
    if (isReady()) return AddToPoolSyncSafe(count);
    if (!_loadHandle.IsValid()) return;
    _loadHandle.OnCompleted([weak = Weak(), count](const AssetManager::ComponentHandle<T>&) {
      const auto self = weak.lock();
      if (self && !self->disposed() && self->isReady()) self->AddToPoolSyncSafe(count);
    });
  }

  /// Takes the first free instance, refilling first when few are left, and puts it in the world at that pose, under
  /// `parent` if one is given. Empty, with an error on the console, when the pool is not ready or has none.
  Orvalis::Handle<T> TakeSync(Orvalis::Vector3 position, Orvalis::Quaternion rotation,
                              const Orvalis::Handle<Orvalis::SceneObject>& parent) {
    if (!isReady()) {
      LogTakeError("not ready.");
      return {};
    }
    if (FreeCount() <= minimumCapacity()) AddToPool(5);
    if (FreeCount() == 0) {
      LogTakeError("Empty. Consider setting a higher minimumCapacity");
      return {};
    }
    const auto free = std::ranges::find_if(_list, &IsFree);
    const Entry taken = *free;  // NOLINT(performance-unnecessary-copy-initialization): waking it may change the list
    Orvalis::Transform& transform = taken.first->GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    if (parent) taken.first->Object().SetParent(parent, Orvalis::Keep::WorldPose);
    taken.second->AwakeFromPool();
    return taken.first;
  }

  /// Takes at once when ready, and otherwise once the asset has loaded. A disposed pool gives nothing.
  bool TryTake(Orvalis::Vector3 position, Orvalis::Quaternion rotation,
               const Orvalis::Handle<Orvalis::SceneObject>& parent, AssetManager::ComponentHandle<T>& handle) {
    if (isReady() || disposed() || !_loadHandle.IsValid()) {
      handle = Orvalis::assets::Completed(TakeSync(position, rotation, parent));
      return isReady();
    }
    handle = Orvalis::assets::Chain(
        _loadHandle, [weak = Weak(), position, rotation, parent](const AssetManager::ComponentHandle<T>&) {
          const auto self = weak.lock();
          return Orvalis::assets::Completed(self ? self->TakeSync(position, rotation, parent) : Orvalis::Handle<T>());
        });
    return false;
  }

 protected:
  void Dispose(bool disposing) override {
    if (!disposed() && disposing) {
      AssetManager::OnAssetUnloaded() -= UnloadedHandler();
      _list.clear();
    }
    AssetReferencePool<void>::Dispose(disposing);
  }

 private:
  AssetReferencePool(const Orvalis::assets::AssetReference& reference, int initialCapacity,
                     Orvalis::Handle<Orvalis::SceneObject> objectsParent, InstantiatedAction action)
      : AssetReferencePool<void>(reference, initialCapacity, std::move(objectsParent)),
        _objectInstantiatedAction(std::move(action)) {
    _list.reserve(static_cast<std::size_t>(std::max(initialCapacity, 0)));
  }

  static bool IsFree(const Entry& entry) { return entry.first && entry.second && entry.second->inPool(); }

  // Only here is the type's name made, so that a take that finds a free instance allocates nothing.
  static void LogTakeError(std::string_view what) {
    Orvalis::console::Error(Orvalis::text::Format("{0} Error: {1}", Orvalis::TypeName<AssetReferencePool>(), what));
  }

  std::weak_ptr<AssetReferencePool> Weak() { return std::static_pointer_cast<AssetReferencePool>(shared_from_this()); }
  Orvalis::Delegate<AssetManager::DelegateAssetUnloaded> UnloadedHandler() {
    return {Weak(), &AssetReferencePool::OnObjectUnloaded};
  }

  void Start() {
    AssetManager::CheckRuntimeKey(assetReference());
    Register();
    AssetManager::OnAssetUnloaded() += UnloadedHandler();
    AssetManager::ComponentHandle<T> load;
    if (AssetManager::TryGetOrLoadComponentAsync<T>(assetReference(), load)) return OnObjectLoaded(load);
    _loadHandle = Orvalis::assets::Chain(load, [weak = Weak()](const AssetManager::ComponentHandle<T>& done) {
      if (const auto self = weak.lock()) self->OnObjectLoaded(done);
      return done;
    });
  }

  void OnObjectLoaded(const AssetManager::ComponentHandle<T>& load) {
    if (disposed()) return;
    if (load.Status() != Orvalis::assets::LoadStatus::Succeeded || !load.Result()) {
      Log::Error(Orvalis::text::Format("{0} Error: cannot load {1}. {2}", Orvalis::TypeName<AssetReferencePool>(),
                                       assetReference().ToString(), load.ErrorText()));
      return;
    }
    _loadedObject = load.Result();
    _isReady = true;
    AddToPoolSyncSafe(initialCapacity());
    OnPoolReady.Raise();
  }

  int FreeCount() const { return static_cast<int>(std::ranges::count_if(_list, &IsFree)); }

  void AddToPoolSyncSafe(int count) {
    const Orvalis::Vector3 position =
        objectsParent() ? objectsParent()->GetTransform().Position() : Orvalis::Vector3(0);
    AssetManager::Instances<T> instances;
    if (!AssetManager::TryInstantiateMultiSync(assetReference(), count, position, Orvalis::kNoRotation, objectsParent(),
                                               instances)) {
      Log::Error(Orvalis::text::Format("{0} Error: cannot fill from {1}.", Orvalis::TypeName<AssetReferencePool>(),
                                       assetReference().ToString()));
      return;
    }
    for (const Orvalis::Handle<T>& instance : instances) {
      Orvalis::SceneObject& object = instance->Object();
      const auto poolObject = object.AddComponent<PoolObject>();
      poolObject->SetMyPool(Weak());
      poolObject->ReturnToPool();
      _list.emplace_back(instance, poolObject);
      object.GetOrAddComponent<InstanceTracker>()->OnDestroyed +=
          Orvalis::Delegate<InstanceTracker::DelegateDestroyed>(Weak(), &AssetReferencePool::OnInstanceDestroyed);
      if (_objectInstantiatedAction) _objectInstantiatedAction(instance);
      OnObjectInstantiated.Raise(instance);
    }
  }

  void OnInstanceDestroyed(InstanceTracker& tracker) {
    const Orvalis::InstanceId object = tracker.Object().Id();
    std::erase_if(_list, [&](const Entry& entry) {
      return !entry.first || !entry.second || entry.second->Object().Id() == object;
    });
  }

  void OnObjectUnloaded(const std::string& runtimeKey) {
    if (runtimeKey == assetReference().RuntimeKey()) Dispose();
  }

  Orvalis::Handle<T> _loadedObject;
  std::vector<Entry> _list;
  AssetManager::ComponentHandle<T> _loadHandle;
  InstantiatedAction _objectInstantiatedAction;
};

}  // namespace brinnet::AssetManagement::Pooling
