/*
 * Keeps the books on asset loads and on the instances made from them, in tables that belong to the
 * current runtime. `StartLoad` files a load as loading, and its completion moves it to the loaded
 * table and raises `OnAssetLoaded`. `Unload` takes the key out of either table, destroys its
 * instances, releases the load and raises `OnAssetUnloaded`. `Track` gives each listed instance an
 * `InstanceTracker`, whose end takes the instance off its key's list. Several steps call back into
 * these tables, so entries are changed before a load is released or an event raised.
 */
#include "orvalis/framework/assets/asset_manager.h"

#include <algorithm>
#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/guid.h"
#include "orvalis/base/text/ordered_map.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/framework/assets/instance_tracker.h"
#include "orvalis/framework/assets/load_by_label.h"

namespace brinnet::AssetManagement {

using namespace Orvalis;
using assets::AnyLoadHandle;
using assets::LoadStatus;

namespace {

struct Tables {
  AssetManager::HandleTable _loadingAssets;
  AssetManager::HandleTable _loadedAssets;
  // A list may be empty: `TrackerDestroyed` takes out instances but leaves the entry, which
  // `DestroyAllInstances` removes.
  OrderedMap<std::string, AssetManager::Objects> _instantiatedObjects;
  Event<AssetManager::DelegateAssetLoaded> OnAssetLoaded;
  Event<AssetManager::DelegateAssetUnloaded> OnAssetUnloaded;
};

Tables& Current() { return Runtime::Current().Slot<Tables>(); }

}  // namespace

Event<AssetManager::DelegateAssetLoaded>& AssetManager::OnAssetLoaded() { return Current().OnAssetLoaded; }
Event<AssetManager::DelegateAssetUnloaded>& AssetManager::OnAssetUnloaded() { return Current().OnAssetUnloaded; }

std::vector<std::shared_ptr<const assets::Asset>> AssetManager::LoadedAssets() {
  std::vector<std::shared_ptr<const assets::Asset>> results;
  for (const auto& [key, handle] : Current()._loadedAssets) results.push_back(handle.LoadedAsset());
  return results;
}

int AssetManager::loadedAssetsCount() { return static_cast<int>(Current()._loadedAssets.size()); }
int AssetManager::loadingAssetsCount() { return static_cast<int>(Current()._loadingAssets.size()); }

int AssetManager::instantiatedAssetsCount() {
  std::size_t count = 0;
  for (const auto& [key, instances] : Current()._instantiatedObjects) count += instances.size();
  return static_cast<int>(count);
}

bool AssetManager::IsLoaded(std::string_view key) { return Current()._loadedAssets.contains(key); }
bool AssetManager::IsLoading(std::string_view key) { return Current()._loadingAssets.contains(key); }
bool AssetManager::IsInstantiated(std::string_view key) { return Current()._instantiatedObjects.contains(key); }

int AssetManager::InstantiatedCount(std::string_view key) {
  const Objects* instances = Current()._instantiatedObjects.Find(key);
  return instances ? static_cast<int>(instances->size()) : 0;
}

void AssetManager::CheckRuntimeKey(const Reference& reference) {
  if (reference.IsValid()) return;
  throw assets::InvalidKeyError(
      text::Format("{0}{1} is not valid for '{2}'.", _baseErr, "RuntimeKey", reference.ToString()));
}

// The pointer leads into the table and ends with its entry, so copy the handle before anything
// that may erase the key, as `Unload` does.
const AnyLoadHandle* AssetManager::FindLoaded(std::string_view key) { return Current()._loadedAssets.Find(key); }
const AnyLoadHandle* AssetManager::FindLoading(std::string_view key) { return Current()._loadingAssets.Find(key); }

AnyLoadHandle AssetManager::StartLoad(const Key& key, const AnyLoadHandle& load) {
  // Filed before the callback is attached, because `LoadCompleted` releases a load that it does
  // not find here. An existing entry would stay as it is, so the callers look the key up in both
  // tables first.
  Current()._loadingAssets.try_emplace(key, load);
  load.OnCompleted([key](const AnyLoadHandle& done) { LoadCompleted(key, done); });
  return load;
}

assets::LoadHandle<std::vector<AnyLoadHandle>> AssetManager::LoadAssetsByLabelAsync(std::string label) {
  Tables& tables = Current();
  // The operation gets plain pointers to this runtime's tables, so the tables must outlive it. The
  // callback lets label loads be filed, and announced, in the same way as single ones.
  return assets::StartOperation(std::make_shared<LoadAssetsByLabelOperation>(
      &tables._loadedAssets, &tables._loadingAssets, std::move(label), &AssetLoadedCallback));
}

void AssetManager::AssetLoadedCallback(const Key& key, const AnyLoadHandle& handle) {
  Tables& tables = Current();
  // Both tables are up to date before the event, so a handler finds the key loaded and no longer
  // loading. `key` is used after the erase and so must not refer to the loading entry's own key.
  tables._loadedAssets.insert_or_assign(key, handle);
  tables._loadingAssets.erase(key);
  tables.OnAssetLoaded.Raise(key, handle);
}

void AssetManager::LoadCompleted(const Key& key, const AnyLoadHandle& handle) {
  // The key may have been unloaded meanwhile, which released this load, or been filed by a label load: then the
  // manager no longer holds this load, and must neither file it nor leave it unreleased.
  const AnyLoadHandle* filed = Current()._loadingAssets.Find(key);
  // Comparing the handles matters when a key was unloaded and requested again: the first load may
  // complete while the second one is filed. Passes `handle` on, not `*filed`, whose entry the
  // callback erases.
  if (filed && *filed == handle) return AssetLoadedCallback(key, handle);
  if (handle.IsValid()) handle.Release();
}

void AssetManager::Unload(std::string_view key) {
  Tables& tables = Current();
  AnyLoadHandle handle;
  if (const AnyLoadHandle* loading = tables._loadingAssets.Find(key)) {
    handle = *loading;
    // The entry goes before the release below. Releasing a load under way fails it, and
    // `LoadCompleted` would file that failure as loaded if it still found the entry.
    tables._loadingAssets.erase(key);
  } else if (const AnyLoadHandle* loaded = tables._loadedAssets.Find(key)) {
    handle = *loaded;
    tables._loadedAssets.erase(key);
  } else {
    Log::Warning(text::Format("{0}Cannot {1} RuntimeKey '{2}': It is not loading or loaded.", _baseErr, "Unload", key));
    return;
  }
  const Key unloaded(key);  // `key` may live in a table entry that the instances' end removes.
  // The check is needed because `DestroyAllInstances` throws for a key without a list.
  if (IsInstantiated(unloaded)) DestroyAllInstances(unloaded);
  if (handle.IsValid()) handle.Release();
  tables.OnAssetUnloaded.Raise(unloaded);
}

void AssetManager::UnloadByLabel(std::string_view label) {
  // Trimming serves this test alone; the label is looked up with its blanks as given.
  if (text::Trim(label).empty()) {
    Log::Error("Label cannot be empty.");
    return;
  }
  const auto locations = assets::LoadLocations(std::string(label));
  // The callback owns a copy of the label, since the caller's view may be gone when the locations
  // arrive.
  locations.OnCompleted([label = std::string(label)](const assets::LoadHandle<std::vector<assets::Location>>& done) {
    if (done.Status() != LoadStatus::Succeeded) {
      Log::Error("Cannot Unload by label '" + label + "'");
      return;
    }
    for (const Key& key : GetKeysFromLocations(done.Result())) {
      // A GUID key that two catalogs share is in the list twice. Its first turn unloads it, and
      // this test spares the second turn the warning of `Unload`.
      if (IsLoaded(key) || IsLoading(key)) Unload(key);
    }
  });
}

std::vector<AssetManager::Key> AssetManager::GetKeysFromLocations(const std::vector<assets::Location>& locations) {
  std::vector<Key> keys;
  keys.reserve(locations.size());
  for (const auto& locator : assets::Catalogs()) {
    for (const Key& key : locator->Keys()) {
      std::string internalID;
      // If an address and a GUID lead to the same asset, the GUID alone goes on. Keys that lead to
      // no asset or to several are skipped too.
      if (!Guid::TryParse(key) || !TryGetKeyLocationID(*locator, key, internalID)) continue;
      // Matches by internal id, with a pass over `locations` for each remaining key, so the cost
      // grows with keys times locations.
      const bool among = std::ranges::any_of(
          locations, [&](const assets::Location& location) { return location.InternalId() == internalID; });
      if (among) keys.push_back(key);
    }
  }
  return keys;
}

bool AssetManager::TryGetKeyLocationID(const assets::Catalog& locator, const Key& key, std::string& internalID) {
  // Cleared first, so that a false result leaves no id from an earlier call.
  internalID.clear();
  const auto found = locator.Locate(key);
  if (found.size() != 1) return false;
  internalID = found.front().InternalId();
  return true;
}

void AssetManager::DestroyAllInstances(std::string_view key) {
  Tables& tables = Current();
  // Each end reports to `TrackerDestroyed` at once, so the list is walked as it was.
  const Objects instances = tables._instantiatedObjects.at(key);
  for (auto instance = instances.rbegin(); instance != instances.rend(); ++instance) DestroyInternal(*instance);
  // The instances' ends leave at most an empty list, and `IsInstantiated` stays true until the
  // entry itself is gone.
  tables._instantiatedObjects.erase(key);
}

void AssetManager::DestroyAllInstances(const Reference& reference) {
  CheckRuntimeKey(reference);
  if (IsInstantiated(reference.RuntimeKey())) return DestroyAllInstances(reference.RuntimeKey());
  Log::Warning(text::Format("{0} '{1}' has not been instantiated. 0 Instances destroyed.", TypeName<Reference>(),
                            reference.ToString()));
}

void AssetManager::DestroyInternal(const Handle<SceneEntity>& entity) {
  if (const auto component = entity.As<Component>()) {
    component->Object().Destroy();
  } else if (const auto object = entity.As<SceneObject>()) {
    object->Destroy();
  }
}

void AssetManager::Track(const Key& key, SceneObject& instance) {
  const Handle<InstanceTracker> tracker = instance.AddComponent<InstanceTracker>();
  // `TrackerDestroyed` finds the list by this key, so it must equal the one that the instance is
  // filed under below.
  tracker->SetKey(key);
  tracker->OnDestroyed += &TrackerDestroyed;
  auto [entry, added] = Current()._instantiatedObjects.try_emplace(key);
  // Room for the first 20 instances without moving the list; it is no limit.
  if (added) entry->second.reserve(20);
  entry->second.emplace_back(instance);
}

void AssetManager::TrackerDestroyed(InstanceTracker& tracker) {
  Objects* instances = Current()._instantiatedObjects.Find(tracker.Key());
  // The key's list may be gone already, and then there is nothing to take out.
  if (!instances) return;
  const auto found = std::ranges::find(*instances, Object(tracker.Object()));
  // `erase` keeps the order of the rest, on which the newest-first walk of `DestroyAllInstances`
  // relies.
  if (found != instances->end()) instances->erase(found);
}

// Takes the result directly if the key was loaded as an object, and otherwise casts the loaded
// asset. An empty result means that there is no asset or that it is no object; the component forms
// answer it with `ThrowNotAnObject`.
AssetManager::Object AssetManager::RootObjectOf(const AnyLoadHandle& handle) {
  if (handle.Is<Object>()) return handle.As<Object>().Result();
  const auto asset = handle.LoadedAsset();
  return asset ? asset->As<SceneObject>() : Object();
}

void AssetManager::ThrowNotAnObject() { throw ConversionException("Cannot convert Result to SceneObject."); }

void AssetManager::ThrowLacking(const std::string& typeName) {
  throw ConversionException(text::Format("Cannot {0} of Type {1}.", "GetComponent", typeName));
}

}  // namespace brinnet::AssetManagement
