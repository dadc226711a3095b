/*
 * Turns an address into an instance in the scene, and reads shipped files. The blocking forms hand
 * the whole job to the AssetManager and log a failure. The callback and task forms first get the
 * loaded original from the manager, going on at once if it is there and otherwise waiting on its
 * handle. They then clone it with InstantiateAt, or through the engine's asynchronous clone, whose
 * outcome FirstClone turns into an instance or an Error.
 */
#include "orvalis/framework/assets/flat_assets.h"

#include <utility>

#include "orvalis/platform/device/packaged.h"

namespace brinnet::AssetManagement {

using namespace Orvalis;

namespace {

/// The first clone, or the operation's failure.
FlatAssets::Object FirstClone(const assets::LoadHandle<std::vector<FlatAssets::Object>>& done) {
  if (done.Status() != assets::LoadStatus::Succeeded) throw Error(done.ErrorText());
  // The checked access throws if a succeeded operation holds no clone, where plain indexing would
  // be undefined.
  return done.Result().at(0);
}

}  // namespace

FlatAssets::Object FlatAssets::Make(std::string_view path, Vector3 position, Quaternion rotation,
                                    const Object& parent) {
  Object instance;
  if (!AssetManager::TryInstantiateSync(path, position, rotation, parent, instance)) {
    Log::InfoColor("Failed to Make " + std::string(path), {1, 0, 0, 1});
  }
  return instance;
}

FlatAssets::Object FlatAssets::Make(std::string_view path, const Object& parent, bool instantiateInWorldSpace) {
  Object instance;
  if (!AssetManager::TryInstantiateSync(path, parent, instantiateInWorldSpace, instance)) {
    Log::InfoColor("Failed to Make " + std::string(path), {1, 0, 0, 1});
  }
  return instance;
}

void FlatAssets::FailedToMakeComponent(std::string_view path) {
  LogInfoRed("Failed to Make Component " + std::string(path));
}

void FlatAssets::MakeAsync(std::string_view path, const Placement& placement, Callback callback) {
  // Placement and callback are held by value, because this may run long after MakeAsync has
  // returned and its arguments are gone.
  const auto make = [placement, callback = std::move(callback)](const AssetManager::ObjectHandle<SceneObject>& loaded) {
    const Object instance = InstantiateAt(loaded.Result(), placement);
    if (callback) callback(instance);
  };
  AssetManager::ObjectHandle<SceneObject> handle;
  // True means the original is there already, so the callback runs before this call returns.
  // Otherwise the same function is registered to run on completion.
  if (AssetManager::TryGetOrLoadObjectAsync<SceneObject>(path, handle)) return make(handle);
  handle.OnCompleted(make);
}

void FlatAssets::MakeInstantiateAsync(std::string_view path, std::optional<assets::Pose> pose, const Object& parent,
                                      Callback callback) {
  const auto make = [pose, parent,
                     callback = std::move(callback)](const AssetManager::ObjectHandle<SceneObject>& loaded) {
    // The callback is copied here, not moved, since the captures of this lambda are const.
    InstantiateAsyncWith(loaded.Result(), pose, parent, callback);
  };
  AssetManager::ObjectHandle<SceneObject> handle;
  if (AssetManager::TryGetOrLoadObjectAsync<SceneObject>(path, handle)) return make(handle);
  handle.OnCompleted(make);
}

void FlatAssets::InstantiateAsyncWith(const Object& original, std::optional<assets::Pose> pose, const Object& parent,
                                      Callback callback) {
  // Exactly one clone is asked for, which is why FirstClone takes element 0 of the list.
  assets::InstantiateAsync(original, 1, parent, pose)
      .OnCompleted([callback = std::move(callback)](const assets::LoadHandle<std::vector<Object>>& done) {
        // Throws for a failed clone, and so leaves before the callback is reached.
        const Object clone = FirstClone(done);
        if (callback) callback(clone);
      });
}

// The arguments are taken by value so that they live in the coroutine's frame. A view or reference
// could dangle once the task is suspended.
Task<FlatAssets::Object> FlatAssets::MakeAwaitable(std::string path, Placement placement) {
  AssetManager::ObjectHandle<SceneObject> handle;
  // Suspends only when the original is still loading; the handle is then read again after the
  // wait.
  if (!AssetManager::TryGetOrLoadObjectAsync<SceneObject>(path, handle)) co_await handle.AsTask();
  co_return InstantiateAt(handle.Result(), placement);
}

Task<FlatAssets::Object> FlatAssets::MakeInstantiateAwaitable(std::string path, std::optional<assets::Pose> pose,
                                                              Object parent) {
  AssetManager::ObjectHandle<SceneObject> handle;
  if (!AssetManager::TryGetOrLoadObjectAsync<SceneObject>(path, handle)) co_await handle.AsTask();
  co_return co_await InstantiateAwaitable(handle.Result(), pose, std::move(parent));
}

Task<FlatAssets::Object> FlatAssets::InstantiateAwaitable(Object original, std::optional<assets::Pose> pose,
                                                          Object parent) {
  const auto clones = assets::InstantiateAsync(std::move(original), 1, std::move(parent), pose);
  co_await clones.AsTask();
  // The handle is a local of the coroutine, so it is still held here, after the wait, when its
  // status and result are read.
  co_return FirstClone(clones);
}

// Only an Error becomes a log line and an empty result; an exception of another kind passes
// through to the caller.
std::optional<Bytes> FlatAssets::ByteFromStreamingAsset(std::string_view fileName) {
  try {
    return packaged::Read(std::filesystem::path(fileName));
  } catch (const Error& error) {
    Log::Error(error.Message());
    return std::nullopt;
  }
}

std::optional<std::istringstream> FlatAssets::StringReaderFromStreamingAsset(std::string_view fileName) {
  try {
    // The text is read in full before the stream is built over it, so a read failure shows up here
    // and not while the caller parses.
    return std::istringstream(packaged::ReadText(std::filesystem::path(fileName)));
  } catch (const Error& error) {
    Log::Error(error.Message());
    return std::nullopt;
  }
}

}  // namespace brinnet::AssetManagement
