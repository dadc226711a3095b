/*
 * Keeps the registry of live pools by asset key and the part of a pool's life that doesn't depend
 * on its component type. The constructor only checks that the key is free; `Register` files the
 * pool afterwards, and `Dispose(true)` takes it out again. The registry holds shared pointers, so
 * a registered pool outlives its callers' handles.
 */
#include "orvalis/framework/assets/asset_reference_pool.h"

#include <typeinfo>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/type_name.h"

namespace brinnet::AssetManagement::Pooling {

using namespace Orvalis;

namespace {

struct Registry {
  OrderedMap<std::string, std::shared_ptr<AssetReferencePool<>>> Pools;
};

}  // namespace

OrderedMap<std::string, std::shared_ptr<AssetReferencePool<>>>& AssetReferencePool<>::AllPools() {
  return Runtime::Current().Slot<Registry>().Pools;
}

bool AssetReferencePool<>::TryGetPool(std::string_view key, std::shared_ptr<AssetReferencePool>& pool) {
  const auto* found = AllPools().Find(key);
  // A miss overwrites the caller's pointer with null.
  pool = found ? *found : nullptr;
  return found != nullptr;
}

void AssetReferencePool<>::LogAllPools() {
  for (const auto& [key, pool] : AllPools()) {
    // The count includes instances lent out, since taking one leaves it listed.
    console::Info(text::Format("{0}: Key {1} | Value {2} - {3} instantiated objects.", "AssetReferencePool", key,
                               pool->ToString(), pool->collection().size()));
  }
}

AssetReferencePool<>::AssetReferencePool(assets::AssetReference reference, int initialCapacity,
                                         Handle<SceneObject> objectsParent)
    : _assetReference(std::move(reference)),
      _initialCapacity(initialCapacity),
      _objectsParent(std::move(objectsParent)) {
  if (AllPools().contains(_assetReference.RuntimeKey())) {
    throw ArgumentError("An item with the same key has already been added. Key: " + _assetReference.RuntimeKey());
  }
}

// Can't run in the constructor: `shared_from_this` needs a `shared_ptr` that already owns the
// pool.
void AssetReferencePool<>::Register() { AllPools().try_emplace(_assetReference.RuntimeKey(), shared_from_this()); }

void AssetReferencePool<>::PoolObjectReturned(PoolObject& poolObject) {
  if (_objectsParent) poolObject.Object().SetParent(_objectsParent, Keep::WorldPose);
}

void AssetReferencePool<>::Dispose(bool disposing) {
  if (_disposed) return;
  // The destructor passes false, when `shared_from_this` would throw.
  if (disposing) {
    // The registry may hold the last reference, and this may run inside a handler of the pool.
    const auto self = shared_from_this();
    AllPools().erase(_assetReference.RuntimeKey());
    _isReady = false;
  }
  _disposed = true;
}

// `typeid` of the dereferenced object yields the derived type, including its `T`.
std::string AssetReferencePool<>::ToString() const { return FullTypeName(typeid(*this)); }

}  // namespace brinnet::AssetManagement::Pooling
