#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/base/error.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/text/ordered_map.h"
#include "orvalis/base/type_name.h"
#include "orvalis/framework/log.h"
#include "orvalis/platform/assets/content/asset_reference.h"
#include "orvalis/platform/assets/content/catalog.h"
#include "orvalis/platform/assets/content/content.h"
#include "orvalis/platform/assets/loading/instantiate_async.h"
#include "orvalis/platform/assets/loading/operations.h"
#include "orvalis/platform/scene/scene_object.h"

namespace brinnet::AssetManagement {

/// An asset did not have the form that the caller asked for.
struct ORVALIS_API ConversionException : Orvalis::Error {
  using Error::Error;
};

/// Where an instance goes: at a world pose, or else at the template's own pose, local to the parent or in the world.
struct ORVALIS_API Placement {
  static Placement At(Orvalis::Vector3 position, Orvalis::Quaternion rotation,
                      const Orvalis::Handle<Orvalis::SceneObject>& parent) {
    return {.Pose = Orvalis::assets::Pose{position, rotation}, .Parent = parent};
  }
  static Placement Under(const Orvalis::Handle<Orvalis::SceneObject>& parent, bool inWorldSpace) {
    return {.Parent = parent, .InWorldSpace = inWorldSpace};
  }

  std::optional<Orvalis::assets::Pose> Pose;
  Orvalis::Handle<Orvalis::SceneObject> Parent;
  bool InWorldSpace = false;
};

/// Clones an object, or a component with its object, as `Orvalis::Instantiate` does. Nobody lists the clone.
template <class T>
Orvalis::Handle<T> InstantiateAt(const Orvalis::Handle<T>& original, const Placement& placement) {
  if (placement.Pose) {
    return Orvalis::Instantiate(original, placement.Pose->Position, placement.Pose->Rotation, placement.Parent);
  }
  return Orvalis::Instantiate(original, placement.Parent,
                              placement.InWorldSpace ? Orvalis::Keep::WorldPose : Orvalis::Keep::LocalPose);
}

/// Loads the content's assets by key, makes instances of them and unloads them again. Main thread only.
///
/// A key is an address, or the GUID of an asset reference: the two are different keys, even for the same asset. The
/// manager holds one load per key from the first request until `Unload`, whoever else asks for the key in between and
/// whether the load succeeded or failed. It lists the instances that its `TryInstantiate…` forms make, and destroys
/// them with the key; instances made from a handle that it gave out are the caller's.
///
/// The forms that take a reference throw `InvalidKeyError` for a reference whose key is no GUID, and change nothing.
/// A `T` of an object form is any kind of asset, and of a component form a component of the asset's root object.
class ORVALIS_API AssetManager {
 public:
  using Key = std::string;
  using Reference = Orvalis::assets::AssetReference;
  using Object = Orvalis::Handle<Orvalis::SceneObject>;
  using Objects = std::vector<Object>;
  template <class T>
  using ObjectHandle = Orvalis::assets::AssetHandle<T>;
  template <class T>
  using ComponentHandle = Orvalis::assets::LoadHandle<Orvalis::Handle<T>>;
  template <class T>
  using Instances = std::vector<Orvalis::Handle<T>>;

  /// Loads by key, in the order they were filed.
  using HandleTable = Orvalis::OrderedMap<Key, Orvalis::assets::AnyLoadHandle>;

  using DelegateAssetLoaded = void(const Key& key, const Orvalis::assets::AnyLoadHandle& handle);
  using DelegateAssetUnloaded = void(const Key& runtimeKey);

  /// Once per load that completes while the manager still holds it, successful or not.
  static Orvalis::Event<DelegateAssetLoaded>& OnAssetLoaded();
  /// After the key's load has been released.
  static Orvalis::Event<DelegateAssetUnloaded>& OnAssetUnloaded();

  static constexpr std::string_view _baseErr = "<color=#ffa500>AssetManager Error:</color> ";

  // Queries. None of them checks a reference.

  /// What each completed load brought, in the order they completed; null for a failed one.
  static std::vector<std::shared_ptr<const Orvalis::assets::Asset>> LoadedAssets();
  static int loadedAssetsCount();
  static int loadingAssetsCount();
  /// Over all keys.
  static int instantiatedAssetsCount();

  static bool IsLoaded(std::string_view key);
  static bool IsLoaded(const Reference& reference) { return IsLoaded(reference.RuntimeKey()); }
  static bool IsLoading(std::string_view key);
  static bool IsLoading(const Reference& reference) { return IsLoading(reference.RuntimeKey()); }
  /// True from the first instance until `DestroyAllInstances` or `Unload`, also when all of them are gone.
  static bool IsInstantiated(std::string_view key);
  static bool IsInstantiated(const Reference& reference) { return IsInstantiated(reference.RuntimeKey()); }
  static int InstantiatedCount(std::string_view key);
  static int InstantiatedCount(const Reference& reference) { return InstantiatedCount(reference.RuntimeKey()); }

  // Loading. The asynchronous forms tell whether the key was loaded already, and start the load if it was not. A
  // view as another `T` than the key was loaded as fails with `InvalidCastError` if the asset is no `T`.

  template <class T>
  static bool TryGetOrLoadObjectAsync(std::string_view key, ObjectHandle<T>& handle);
  template <class T>
  static bool TryGetOrLoadObjectAsync(const Reference& reference, ObjectHandle<T>& handle) {
    CheckRuntimeKey(reference);
    return TryGetOrLoadObjectAsync<T>(reference.RuntimeKey(), handle);
  }

  /// A root object without a `T` fails the handle.
  template <std::derived_from<Orvalis::Component> T>
  static bool TryGetOrLoadComponentAsync(std::string_view key, ComponentHandle<T>& handle);
  template <std::derived_from<Orvalis::Component> T>
  static bool TryGetOrLoadComponentAsync(const Reference& reference, ComponentHandle<T>& handle) {
    CheckRuntimeKey(reference);
    return TryGetOrLoadComponentAsync<T>(reference.RuntimeKey(), handle);
  }

  /// Blocks until the load is done. False, with an empty result, when it failed, now or before.
  template <class T>
  static bool TryGetObjectSync(std::string_view key, Orvalis::assets::AssetPtr<T>& result);
  template <class T>
  static bool TryGetObjectSync(const Reference& reference, Orvalis::assets::AssetPtr<T>& result) {
    CheckRuntimeKey(reference);
    return TryGetObjectSync<T>(reference.RuntimeKey(), result);
  }

  /// The same for the root's `T`. Throws `ConversionException` when a loaded asset has no such component, and
  /// `NullReferenceError` when a fresh one has none.
  template <std::derived_from<Orvalis::Component> T>
  static bool TryGetComponentSync(std::string_view key, Orvalis::Handle<T>& result);
  template <std::derived_from<Orvalis::Component> T>
  static bool TryGetComponentSync(const Reference& reference, Orvalis::Handle<T>& result) {
    CheckRuntimeKey(reference);
    return TryGetComponentSync<T>(reference.RuntimeKey(), result);
  }

  // Instances that the manager lists under the key. The blocking forms load first; the asynchronous ones make the
  // instances at once when the key is loaded, and else when the load completes, which then fails the handle if it
  // failed. What the clone throws reaches the caller or fails the handle.

  static bool TryInstantiateSync(std::string_view key, Orvalis::Vector3 position, Orvalis::Quaternion rotation,
                                 const Object& parent, Object& instance) {
    return InstantiateSync(Key(key), Placement::At(position, rotation, parent), instance);
  }
  static bool TryInstantiateSync(const Reference& reference, Orvalis::Vector3 position, Orvalis::Quaternion rotation,
                                 const Object& parent, Object& instance) {
    CheckRuntimeKey(reference);
    return TryInstantiateSync(reference.RuntimeKey(), position, rotation, parent, instance);
  }
  static bool TryInstantiateSync(std::string_view key, const Object& parent, bool instantiateInWorldSpace,
                                 Object& instance) {
    return InstantiateSync(Key(key), Placement::Under(parent, instantiateInWorldSpace), instance);
  }
  template <std::derived_from<Orvalis::Component> T>
  static bool TryInstantiateSync(std::string_view key, Orvalis::Vector3 position, Orvalis::Quaternion rotation,
                                 const Object& parent, Orvalis::Handle<T>& instance) {
    return InstantiateSync(Key(key), Placement::At(position, rotation, parent), instance);
  }
  template <std::derived_from<Orvalis::Component> T>
  static bool TryInstantiateSync(const Reference& reference, Orvalis::Vector3 position, Orvalis::Quaternion rotation,
                                 const Object& parent, Orvalis::Handle<T>& instance) {
    CheckRuntimeKey(reference);
    return TryInstantiateSync(reference.RuntimeKey(), position, rotation, parent, instance);
  }
  template <std::derived_from<Orvalis::Component> T>
  static bool TryInstantiateSync(std::string_view key, const Object& parent, bool instantiateInWorldSpace,
                                 Orvalis::Handle<T>& instance) {
    return InstantiateSync(Key(key), Placement::Under(parent, instantiateInWorldSpace), instance);
  }

  /// True when the instance was made inside the call.
  static bool TryInstantiateOrLoadAsync(std::string_view key, Orvalis::Vector3 position, Orvalis::Quaternion rotation,
                                        const Object& parent, ComponentHandle<Orvalis::SceneObject>& handle) {
    return InstantiateOrLoad(Key(key), Placement::At(position, rotation, parent), handle);
  }
  static bool TryInstantiateOrLoadAsync(const Reference& reference, Orvalis::Vector3 position,
                                        Orvalis::Quaternion rotation, const Object& parent,
                                        ComponentHandle<Orvalis::SceneObject>& handle) {
    CheckRuntimeKey(reference);
    return TryInstantiateOrLoadAsync(reference.RuntimeKey(), position, rotation, parent, handle);
  }
  static bool TryInstantiateOrLoadAsync(std::string_view key, const Object& parent, bool instantiateInWorldSpace,
                                        ComponentHandle<Orvalis::SceneObject>& handle) {
    return InstantiateOrLoad(Key(key), Placement::Under(parent, instantiateInWorldSpace), handle);
  }
  template <std::derived_from<Orvalis::Component> T>
  static bool TryInstantiateOrLoadAsync(std::string_view key, Orvalis::Vector3 position, Orvalis::Quaternion rotation,
                                        const Object& parent, ComponentHandle<T>& handle) {
    return InstantiateOrLoad(Key(key), Placement::At(position, rotation, parent), handle);
  }
  template <std::derived_from<Orvalis::Component> T>
  static bool TryInstantiateOrLoadAsync(const Reference& reference, Orvalis::Vector3 position,
                                        Orvalis::Quaternion rotation, const Object& parent,
                                        ComponentHandle<T>& handle) {
    CheckRuntimeKey(reference);
    return TryInstantiateOrLoadAsync(reference.RuntimeKey(), position, rotation, parent, handle);
  }
  template <std::derived_from<Orvalis::Component> T>
  static bool TryInstantiateOrLoadAsync(std::string_view key, const Object& parent, bool instantiateInWorldSpace,
                                        ComponentHandle<T>& handle) {
    return InstantiateOrLoad(Key(key), Placement::Under(parent, instantiateInWorldSpace), handle);
  }

  /// A count of 0 gives an empty list, and a negative one throws `ArgumentOutOfRangeError` once the asset is there.
  static bool TryInstantiateMultiSync(std::string_view key, int count, Orvalis::Vector3 position,
                                      Orvalis::Quaternion rotation, const Object& parent, Objects& instances) {
    return InstantiateMultiSync(Key(key), count, Placement::At(position, rotation, parent), instances);
  }
  static bool TryInstantiateMultiSync(const Reference& reference, int count, Orvalis::Vector3 position,
                                      Orvalis::Quaternion rotation, const Object& parent, Objects& instances) {
    CheckRuntimeKey(reference);
    return TryInstantiateMultiSync(reference.RuntimeKey(), count, position, rotation, parent, instances);
  }
  template <std::derived_from<Orvalis::Component> T>
  static bool TryInstantiateMultiSync(std::string_view key, int count, Orvalis::Vector3 position,
                                      Orvalis::Quaternion rotation, const Object& parent, Instances<T>& instances) {
    return InstantiateMultiSync(Key(key), count, Placement::At(position, rotation, parent), instances);
  }
  template <std::derived_from<Orvalis::Component> T>
  static bool TryInstantiateMultiSync(const Reference& reference, int count, Orvalis::Vector3 position,
                                      Orvalis::Quaternion rotation, const Object& parent, Instances<T>& instances) {
    CheckRuntimeKey(reference);
    return TryInstantiateMultiSync(reference.RuntimeKey(), count, position, rotation, parent, instances);
  }

  static bool TryInstantiateMultiOrLoadAsync(std::string_view key, int count, Orvalis::Vector3 position,
                                             Orvalis::Quaternion rotation, const Object& parent,
                                             Orvalis::assets::LoadHandle<Objects>& handle) {
    return InstantiateMultiOrLoad(Key(key), count, Placement::At(position, rotation, parent), handle);
  }
  static bool TryInstantiateMultiOrLoadAsync(const Reference& reference, int count, Orvalis::Vector3 position,
                                             Orvalis::Quaternion rotation, const Object& parent,
                                             Orvalis::assets::LoadHandle<Objects>& handle) {
    CheckRuntimeKey(reference);
    return TryInstantiateMultiOrLoadAsync(reference.RuntimeKey(), count, position, rotation, parent, handle);
  }
  template <std::derived_from<Orvalis::Component> T>
  static bool TryInstantiateMultiOrLoadAsync(std::string_view key, int count, Orvalis::Vector3 position,
                                             Orvalis::Quaternion rotation, const Object& parent,
                                             Orvalis::assets::LoadHandle<Instances<T>>& handle) {
    return InstantiateMultiOrLoad(Key(key), count, Placement::At(position, rotation, parent), handle);
  }
  template <std::derived_from<Orvalis::Component> T>
  static bool TryInstantiateMultiOrLoadAsync(const Reference& reference, int count, Orvalis::Vector3 position,
                                             Orvalis::Quaternion rotation, const Object& parent,
                                             Orvalis::assets::LoadHandle<Instances<T>>& handle) {
    CheckRuntimeKey(reference);
    return TryInstantiateMultiOrLoadAsync(reference.RuntimeKey(), count, position, rotation, parent, handle);
  }

  // Unloading.

  /// Destroys the key's instances, newest first, releases its load, which fails it if it is still under way, and then
  /// raises `OnAssetUnloaded`. A key that is neither loading nor loaded gets a warning.
  static void Unload(std::string_view key);
  static void Unload(const Reference& reference) {
    CheckRuntimeKey(reference);
    Unload(reference.RuntimeKey());
  }

  /// Unloads, once the label's locations are known, each loading or loaded GUID key of an asset that has the label.
  /// An empty label, and one that cannot be located, are logged as errors.
  static void UnloadByLabel(std::string_view label);

  /// Loads every asset that has the label, and files each under its GUID keys, as asset references name them, unless
  /// the key is loaded already. The result lists every load that it started; its release releases those that no key
  /// holds. Empty labels and unknown ones give an empty list.
  static Orvalis::assets::LoadHandle<std::vector<Orvalis::assets::AnyLoadHandle>> LoadAssetsByLabelAsync(
      std::string label);

  /// Throws `KeyNotFoundError` if the key has no list: ask `IsInstantiated` first.
  static void DestroyAllInstances(std::string_view key);
  /// Only warns if the reference's key has no list.
  static void DestroyAllInstances(const Reference& reference);

  // The parts of the above that are of use to those built on the manager.

  /// Throws `InvalidKeyError` if the reference's key is no GUID.
  static void CheckRuntimeKey(const Reference& reference);

  /// The root's `T` as a completed handle; a failed handle stays failed. Throws `ConversionException` when the result
  /// is no object or lacks a `T`.
  template <std::derived_from<Orvalis::Component> T>
  static ComponentHandle<T> ConvertHandleToComponent(const Orvalis::assets::AnyLoadHandle& handle);

  /// Clones `original`, lists the clone under `key` and marks it with an `InstanceTracker`. Throws what the clone
  /// throws, and `NullReferenceError` if it gives nothing.
  template <class T>
  static Orvalis::Handle<T> InstantiateInternal(const Key& key, const Orvalis::Handle<T>& original,
                                                const Placement& placement);

  /// Destroys a component's object or an object; anything else is left alone.
  static void DestroyInternal(const Orvalis::Handle<Orvalis::SceneEntity>& entity);

  /// The GUID keys, of all catalogs, that lead to exactly one asset and that one among `locations`. A key comes once
  /// for each catalog that has it.
  static std::vector<Key> GetKeysFromLocations(const std::vector<Orvalis::assets::Location>& locations);

  /// The internal id of the one asset that `key` leads to in `locator`; false when it leads to none or several.
  static bool TryGetKeyLocationID(const Orvalis::assets::Catalog& locator, const Key& key, std::string& internalID);

  /// Files a key's load as loaded, in place of its loading entry, and raises `OnAssetLoaded`.
  static void AssetLoadedCallback(const Key& key, const Orvalis::assets::AnyLoadHandle& handle);

 private:
  static const Orvalis::assets::AnyLoadHandle* FindLoaded(std::string_view key);
  static const Orvalis::assets::AnyLoadHandle* FindLoading(std::string_view key);
  /// Files the load under the key and moves it to the loaded table when it completes.
  static Orvalis::assets::AnyLoadHandle StartLoad(const Key& key, const Orvalis::assets::AnyLoadHandle& load);
  /// Files a completed load of its own, if the manager still holds it for the key; else releases it.
  static void LoadCompleted(const Key& key, const Orvalis::assets::AnyLoadHandle& handle);
  static void Track(const Key& key, Orvalis::SceneObject& instance);
  static void TrackerDestroyed(class InstanceTracker& tracker);
  static Object RootObjectOf(const Orvalis::assets::AnyLoadHandle& handle);
  [[noreturn]] static void ThrowNotAnObject();
  [[noreturn]] static void ThrowLacking(const std::string& typeName);

  template <class T>
  static Orvalis::assets::AssetPtr<T> ResultAs(const Orvalis::assets::AnyLoadHandle& handle);
  template <class T>
  static ObjectHandle<T> ViewAs(const Orvalis::assets::AnyLoadHandle& handle);

  /// The template of an instance: the root object, or its `T`.
  template <class T>
  static bool FetchSync(std::string_view key, Orvalis::Handle<T>& original) {
    if constexpr (std::same_as<T, Orvalis::SceneObject>) {
      return TryGetObjectSync<Orvalis::SceneObject>(key, original);
    } else {
      return TryGetComponentSync<T>(key, original);
    }
  }
  template <class T>
  static bool FetchOrLoad(std::string_view key, ComponentHandle<T>& original) {
    if constexpr (std::same_as<T, Orvalis::SceneObject>) {
      return TryGetOrLoadObjectAsync<Orvalis::SceneObject>(key, original);
    } else {
      return TryGetOrLoadComponentAsync<T>(key, original);
    }
  }

  template <class T>
  static Instances<T> InstantiateMany(const Key& key, int count, const Orvalis::Handle<T>& original,
                                      const Placement& placement) {
    if (count < 0) throw Orvalis::ArgumentOutOfRangeError("A count of instances cannot be negative.");
    Instances<T> instances;
    instances.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) instances.push_back(InstantiateInternal(key, original, placement));
    return instances;
  }

  template <class T>
  static bool InstantiateSync(const Key& key, const Placement& placement, Orvalis::Handle<T>& instance) {
    Orvalis::Handle<T> original;
    instance = FetchSync(key, original) ? InstantiateInternal(key, original, placement) : Orvalis::Handle<T>();
    return bool(instance);
  }

  template <class T>
  static bool InstantiateMultiSync(const Key& key, int count, const Placement& placement, Instances<T>& instances) {
    Orvalis::Handle<T> original;
    if (!FetchSync(key, original)) return false;
    instances = InstantiateMany(key, count, original, placement);
    return true;
  }

  /// `make` turns the template into the handle's result.
  template <class T, class Result, class Make>
  static bool InstantiateOrLoadWith(const Key& key, Orvalis::assets::LoadHandle<Result>& handle, Make make) {
    ComponentHandle<T> load;
    if (FetchOrLoad(key, load)) {
      // A load that failed is kept until the key is unloaded, and gives nothing to clone.
      if (load.Status() == Orvalis::assets::LoadStatus::Failed) {
        handle = Orvalis::assets::Completed(Result(), load.ErrorText());
        return false;
      }
      handle = Orvalis::assets::Completed(make(load.Result()));
      return true;
    }
    if (load.IsValid()) {
      handle = Orvalis::assets::Chain(load, [make](const ComponentHandle<T>& done) {
        // A chain runs whatever the outcome: a failed load gives nothing to clone, and the handle says why.
        if (done.Status() != Orvalis::assets::LoadStatus::Succeeded) {
          return Orvalis::assets::Completed(Result(), done.ErrorText());
        }
        return Orvalis::assets::Completed(make(done.Result()));
      });
      return false;
    }
    const std::string text = "Load Operation was invalid: " + load.ToString() + ".";
    Log::Error(text);
    handle = Orvalis::assets::Completed(Result(), text);
    return false;
  }

  template <class T>
  static bool InstantiateOrLoad(const Key& key, const Placement& placement, ComponentHandle<T>& handle) {
    return InstantiateOrLoadWith<T>(key, handle, [key, placement](const Orvalis::Handle<T>& original) {
      return InstantiateInternal(key, original, placement);
    });
  }

  template <class T>
  static bool InstantiateMultiOrLoad(const Key& key, int count, const Placement& placement,
                                     Orvalis::assets::LoadHandle<Instances<T>>& handle) {
    return InstantiateOrLoadWith<T>(key, handle, [key, count, placement](const Orvalis::Handle<T>& original) {
      return InstantiateMany(key, count, original, placement);
    });
  }
};

// The templates.

template <class T>
Orvalis::assets::AssetPtr<T> AssetManager::ResultAs(const Orvalis::assets::AnyLoadHandle& handle) {
  if (handle.Is<Orvalis::assets::AssetPtr<T>>()) return handle.As<Orvalis::assets::AssetPtr<T>>().Result();
  auto asset = handle.LoadedAsset();
  if (!asset) return {};
  if constexpr (std::same_as<T, Orvalis::assets::Asset>) {
    return asset;
  } else {
    if (auto typed = asset->As<T>()) return typed;
    throw Orvalis::InvalidCastError("\"" + asset->File() + "\" is no " + Orvalis::TypeName<T>() + ".");
  }
}

template <class T>
AssetManager::ObjectHandle<T> AssetManager::ViewAs(const Orvalis::assets::AnyLoadHandle& handle) {
  if (handle.Is<Orvalis::assets::AssetPtr<T>>()) return handle.As<Orvalis::assets::AssetPtr<T>>();
  return Orvalis::assets::Completed(ResultAs<T>(handle), handle.ErrorText());
}

template <class T>
bool AssetManager::TryGetOrLoadObjectAsync(std::string_view key, ObjectHandle<T>& handle) {
  if (const auto* loaded = FindLoaded(key)) {
    handle = ViewAs<T>(*loaded);
    return true;
  }
  if (const auto* loading = FindLoading(key)) {
    handle = loading->Is<Orvalis::assets::AssetPtr<T>>()
                 ? loading->As<Orvalis::assets::AssetPtr<T>>()
                 : Orvalis::assets::Chain(*loading, [](const Orvalis::assets::AnyLoadHandle& done) {
                     return Orvalis::assets::Completed(ResultAs<T>(done), done.ErrorText());
                   });
    return false;
  }
  handle = StartLoad(Key(key), Orvalis::assets::LoadAsset<T>(Key(key))).template As<Orvalis::assets::AssetPtr<T>>();
  return false;
}

template <std::derived_from<Orvalis::Component> T>
bool AssetManager::TryGetOrLoadComponentAsync(std::string_view key, ComponentHandle<T>& handle) {
  if (const auto* loaded = FindLoaded(key)) {
    handle = ConvertHandleToComponent<T>(*loaded);
    return true;
  }
  if (const auto* loading = FindLoading(key)) {
    handle = Orvalis::assets::Chain(
        *loading, [](const Orvalis::assets::AnyLoadHandle& done) { return ConvertHandleToComponent<T>(done); });
    return false;
  }
  const auto load = StartLoad(Key(key), Orvalis::assets::LoadAsset<Orvalis::SceneObject>(Key(key)))
                        .template As<Orvalis::assets::AssetPtr<Orvalis::SceneObject>>();
  handle = Orvalis::assets::Chain(load, [](const ObjectHandle<Orvalis::SceneObject>& done) {
    if (done.Status() != Orvalis::assets::LoadStatus::Succeeded) {
      return Orvalis::assets::Completed(Orvalis::Handle<T>(), done.ErrorText());
    }
    return Orvalis::assets::Completed(done.Result()->template GetComponent<T>());
  });
  return false;
}

template <class T>
bool AssetManager::TryGetObjectSync(std::string_view key, Orvalis::assets::AssetPtr<T>& result) {
  if (const auto* loaded = FindLoaded(key)) {
    result = loaded->Status() == Orvalis::assets::LoadStatus::Succeeded ? ResultAs<T>(*loaded)
                                                                        : Orvalis::assets::AssetPtr<T>();
    return loaded->Status() == Orvalis::assets::LoadStatus::Succeeded;
  }
  ObjectHandle<T> handle;
  TryGetOrLoadObjectAsync<T>(key, handle);
  handle.Wait();
  const bool succeeded = handle.Status() == Orvalis::assets::LoadStatus::Succeeded;
  result = succeeded ? handle.Result() : Orvalis::assets::AssetPtr<T>();
  return succeeded;
}

template <std::derived_from<Orvalis::Component> T>
bool AssetManager::TryGetComponentSync(std::string_view key, Orvalis::Handle<T>& result) {
  result = {};
  if (const auto* loaded = FindLoaded(key)) {
    if (loaded->Status() != Orvalis::assets::LoadStatus::Succeeded) return false;
    const Object root = RootObjectOf(*loaded);
    if (!root) ThrowNotAnObject();
    result = root->GetComponent<T>();
    if (!result) ThrowLacking(Orvalis::TypeName<T>());
    return true;
  }
  ComponentHandle<T> handle;
  TryGetOrLoadComponentAsync<T>(key, handle);
  handle.Wait();
  if (handle.Status() != Orvalis::assets::LoadStatus::Succeeded) return false;
  result = handle.Result();
  if (!result)
    throw Orvalis::NullReferenceError(Orvalis::text::Format(" key {0}, Type {1}.", key, Orvalis::TypeName<T>()));
  return true;
}

template <std::derived_from<Orvalis::Component> T>
AssetManager::ComponentHandle<T> AssetManager::ConvertHandleToComponent(const Orvalis::assets::AnyLoadHandle& handle) {
  if (handle.Status() == Orvalis::assets::LoadStatus::Failed) {
    return Orvalis::assets::Completed(Orvalis::Handle<T>(), handle.ErrorText());
  }
  const Object root = RootObjectOf(handle);
  if (!root) ThrowNotAnObject();
  const Orvalis::Handle<T> component = root->GetComponent<T>();
  if (!component) ThrowLacking(Orvalis::TypeName<T>());
  return Orvalis::assets::Completed(component);
}

template <class T>
Orvalis::Handle<T> AssetManager::InstantiateInternal(const Key& key, const Orvalis::Handle<T>& original,
                                                     const Placement& placement) {
  const Orvalis::Handle<T> instance = InstantiateAt(original, placement);
  if (!instance) {
    throw Orvalis::NullReferenceError(
        Orvalis::text::Format("Instantiated Object of type '{0}' is null.", Orvalis::TypeName<T>()));
  }
  if constexpr (std::same_as<T, Orvalis::SceneObject>) {
    Track(key, *instance);
  } else {
    Track(key, instance->Object());
  }
  return instance;
}

}  // namespace brinnet::AssetManagement
