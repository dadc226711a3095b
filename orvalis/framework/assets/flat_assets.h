#pragma once

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/bytes.h"
#include "orvalis/framework/assets/asset_manager.h"

namespace brinnet::AssetManagement {

/// The short way to make and load assets by address. Main thread only.
///
/// The blocking forms go through the `AssetManager`, which lists what `Make` and `MakeComponent` make and destroys it
/// with the address. The callback and awaitable forms make instances that are the caller's alone; a failed load
/// reaches them as the clone's failure, which is logged (callback) or ends the task, and the callback is not called.
class ORVALIS_API FlatAssets {
 public:
  using Object = AssetManager::Object;
  using Vector3 = Orvalis::Vector3;
  using Quaternion = Orvalis::Quaternion;
  using Callback = std::function<void(const Object&)>;
  template <class T>
  using ComponentCallback = std::function<void(const Orvalis::Handle<T>&)>;

  // Blocking. A failure gives nothing and an info line "Failed to Make " and the path; what the manager throws
  // reaches the caller.

  static Object Make(std::string_view path) { return Make(path, Vector3(0), Orvalis::kNoRotation, {}); }
  static Object Make(std::string_view path, Vector3 position, Quaternion rotation) {
    return Make(path, position, rotation, {});
  }
  static Object Make(std::string_view path, Vector3 position, Quaternion rotation, const Object& parent);
  static Object Make(std::string_view path, const Object& parent, bool instantiateInWorldSpace);

  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Handle<T> MakeComponent(std::string_view path) {
    return MakeComponent<T>(path, Vector3(0), Orvalis::kNoRotation, {});
  }
  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Handle<T> MakeComponent(std::string_view path, Vector3 position, Quaternion rotation) {
    return MakeComponent<T>(path, position, rotation, {});
  }
  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Handle<T> MakeComponent(std::string_view path, Vector3 position, Quaternion rotation,
                                          const Object& parent) {
    Orvalis::Handle<T> instance;
    if (!AssetManager::TryInstantiateSync(path, position, rotation, parent, instance)) FailedToMakeComponent(path);
    return instance;
  }
  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Handle<T> MakeComponent(std::string_view path, const Object& parent, bool instantiateInWorldSpace) {
    Orvalis::Handle<T> instance;
    if (!AssetManager::TryInstantiateSync(path, parent, instantiateInWorldSpace, instance)) {
      FailedToMakeComponent(path);
    }
    return instance;
  }

  /// Nothing, and no line, when the load fails.
  template <class T>
  static Orvalis::assets::AssetPtr<T> LoadAsset(std::string_view path) {
    Orvalis::assets::AssetPtr<T> asset;
    AssetManager::TryGetObjectSync<T>(path, asset);
    return asset;
  }
  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Handle<T> LoadAssetComponent(std::string_view path) {
    Orvalis::Handle<T> component;
    AssetManager::TryGetComponentSync<T>(path, component);
    return component;
  }

  /// True when the path was loaded already.
  template <class T>
  static bool LoadAssetAsync(std::string_view path, AssetManager::ObjectHandle<T>& handle) {
    return AssetManager::TryGetOrLoadObjectAsync<T>(path, handle);
  }
  template <std::derived_from<Orvalis::Component> T>
  static bool LoadAssetComponentAsync(std::string_view path, AssetManager::ComponentHandle<T>& handle) {
    return AssetManager::TryGetOrLoadComponentAsync<T>(path, handle);
  }

  // Callbacks, which run inside the call when the path is loaded already. The callback may be empty.

  static void MakeAsync(std::string_view path, Vector3 position, Quaternion rotation, const Object& parent,
                        Callback callback) {
    MakeAsync(path, Placement::At(position, rotation, parent), std::move(callback));
  }
  static void MakeAsync(std::string_view path, const Object& parent, bool instantiateInWorldSpace, Callback callback) {
    MakeAsync(path, Placement::Under(parent, instantiateInWorldSpace), std::move(callback));
  }
  template <std::derived_from<Orvalis::Component> T>
  static void MakeComponentAsync(std::string_view path, Vector3 position, Quaternion rotation, const Object& parent,
                                 ComponentCallback<T> callback) {
    MakeComponentAsync<T>(path, Placement::At(position, rotation, parent), std::move(callback));
  }
  template <std::derived_from<Orvalis::Component> T>
  static void MakeComponentAsync(std::string_view path, const Object& parent, bool instantiateInWorldSpace,
                                 ComponentCallback<T> callback) {
    MakeComponentAsync<T>(path, Placement::Under(parent, instantiateInWorldSpace), std::move(callback));
  }

  /// The same through the engine's asynchronous clone, which ends in a later frame.
  static void MakeInstantiateAsync(std::string_view path, Vector3 position, Quaternion rotation, const Object& parent,
                                   Callback callback) {
    MakeInstantiateAsync(path, Orvalis::assets::Pose{position, rotation}, parent, std::move(callback));
  }
  static void MakeInstantiateAsync(std::string_view path, const Object& parent, Callback callback) {
    MakeInstantiateAsync(path, std::nullopt, parent, std::move(callback));
  }

  // Tasks, which end on the main thread with the instance, or with the failure of the load or the clone.

  static Orvalis::Task<Object> MakeAsyncAwaitable(std::string path, Vector3 position, Quaternion rotation,
                                                  Object parent) {
    return MakeAwaitable(std::move(path), Placement::At(position, rotation, parent));
  }
  static Orvalis::Task<Object> MakeAsyncAwaitable(std::string path, Object parent, bool instantiateInWorldSpace) {
    return MakeAwaitable(std::move(path), Placement::Under(parent, instantiateInWorldSpace));
  }
  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Task<Orvalis::Handle<T>> MakeComponentAsyncAwaitable(std::string path, Vector3 position,
                                                                       Quaternion rotation, Object parent) {
    return MakeComponentAwaitable<T>(std::move(path), Placement::At(position, rotation, parent));
  }
  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Task<Orvalis::Handle<T>> MakeComponentAsyncAwaitable(std::string path, Object parent,
                                                                       bool instantiateInWorldSpace) {
    return MakeComponentAwaitable<T>(std::move(path), Placement::Under(parent, instantiateInWorldSpace));
  }
  static Orvalis::Task<Object> MakeInstantiateAsyncAwaitable(std::string path, Vector3 position, Quaternion rotation,
                                                             Object parent) {
    return MakeInstantiateAwaitable(std::move(path), Orvalis::assets::Pose{position, rotation}, std::move(parent));
  }
  static Orvalis::Task<Object> MakeInstantiateAsyncAwaitable(std::string path, Object parent) {
    return MakeInstantiateAwaitable(std::move(path), std::nullopt, std::move(parent));
  }

  // Files that ship with the application, by their full location. Both block, and log why they give nothing.

  static std::optional<Orvalis::Bytes> ByteFromStreamingAsset(std::string_view fileName);
  static std::optional<std::istringstream> StringReaderFromStreamingAsset(std::string_view fileName);

  /// Starts the engine's asynchronous clone and calls back with the clone when it is done.
  static void _InstantiateAsync(const Object& original, Vector3 position, Quaternion rotation, const Object& parent,
                                Callback callback) {
    InstantiateAsyncWith(original, Orvalis::assets::Pose{position, rotation}, parent, std::move(callback));
  }
  static void _InstantiateAsync(const Object& original, const Object& parent, Callback callback) {
    InstantiateAsyncWith(original, std::nullopt, parent, std::move(callback));
  }
  static Orvalis::Task<Object> _instantiateAsyncAwaitable(Object original, Vector3 position, Quaternion rotation,
                                                          Object parent) {
    return InstantiateAwaitable(std::move(original), Orvalis::assets::Pose{position, rotation}, std::move(parent));
  }
  static Orvalis::Task<Object> _instantiateAsyncAwaitable(Object original, Object parent) {
    return InstantiateAwaitable(std::move(original), std::nullopt, std::move(parent));
  }

 private:
  static void FailedToMakeComponent(std::string_view path);

  static void MakeAsync(std::string_view path, const Placement& placement, Callback callback);
  static void MakeInstantiateAsync(std::string_view path, std::optional<Orvalis::assets::Pose> pose,
                                   const Object& parent, Callback callback);
  static void InstantiateAsyncWith(const Object& original, std::optional<Orvalis::assets::Pose> pose,
                                   const Object& parent, Callback callback);

  template <std::derived_from<Orvalis::Component> T>
  static void MakeComponentAsync(std::string_view path, const Placement& placement, ComponentCallback<T> callback) {
    const auto make = [placement, callback = std::move(callback)](const AssetManager::ComponentHandle<T>& loaded) {
      const Orvalis::Handle<T> instance = InstantiateAt(loaded.Result(), placement);
      if (callback) callback(instance);
    };
    AssetManager::ComponentHandle<T> handle;
    if (AssetManager::TryGetOrLoadComponentAsync<T>(path, handle)) return make(handle);
    handle.OnCompleted(make);
  }

  static Orvalis::Task<Object> MakeAwaitable(std::string path, Placement placement);
  static Orvalis::Task<Object> MakeInstantiateAwaitable(std::string path, std::optional<Orvalis::assets::Pose> pose,
                                                        Object parent);
  static Orvalis::Task<Object> InstantiateAwaitable(Object original, std::optional<Orvalis::assets::Pose> pose,
                                                    Object parent);

  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Task<Orvalis::Handle<T>> MakeComponentAwaitable(std::string path, Placement placement) {
    AssetManager::ComponentHandle<T> handle;
    if (!AssetManager::TryGetOrLoadComponentAsync<T>(path, handle)) co_await handle.AsTask();
    co_return InstantiateAt(handle.Result(), placement);
  }
};

}  // namespace brinnet::AssetManagement
