#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/platform/assets/asset.h"
#include "orvalis/platform/assets/content/catalog.h"
#include "orvalis/platform/assets/loading/load_handle.h"

/// Content is what `orvalis-pack` has packed: assets in bundles, found through catalogs by a key, which is an address,
/// a GUID or a label. A load ends in a later frame, or inside a blocking wait, and reports every failure through its
/// handle. Main thread only.
namespace Orvalis::assets {

template <class T>
using AssetHandle = LoadHandle<AssetPtr<T>>;

/// The host names the folder of the packaged content at start. Its catalog.json is read at once and is the first
/// catalog; if that fails, the failure is logged.
ORVALIS_API void SetContentFolder(const std::filesystem::path& folder);
ORVALIS_API const std::filesystem::path& ContentFolder();

/// Oldest first.
ORVALIS_API std::vector<std::shared_ptr<const Catalog>> Catalogs();

/// Adds a catalog, whose keys then override those of all earlier ones. It replaces one that came from the same path.
/// Assets that are loaded stay as they are. The handle needs no release.
ORVALIS_API LoadHandle<std::shared_ptr<const Catalog>> LoadCatalog(const std::filesystem::path& path);

/// The assets that have the key, from the newest catalog to the oldest, less those whose address a newer catalog has
/// taken over. An unknown key gives an empty list. The handle needs no release.
ORVALIS_API LoadHandle<std::vector<Location>> LoadLocations(std::string key);

namespace internal {
/// `view` gives the result, or nothing if the asset is of another type.
ORVALIS_API AnyLoadHandle LoadAsset(std::string key, const std::type_info& resultType,
                                    std::any (*view)(const std::shared_ptr<const Asset>&));
}  // namespace internal

/// Loads the first asset that has the key, and fails if that is no `T`. With no `T` it is left undecoded.
///
/// Each call is an operation of its own, which must be released, also when it has failed. Loads of one asset share it
/// until the last of them is released; a template is destroyed then, and its clones live on.
template <class T = Asset>
AssetHandle<T> LoadAsset(std::string key) {
  const auto view = [](const std::shared_ptr<const Asset>& asset) -> std::any {
    if constexpr (std::is_same_v<T, Asset>) {
      return asset;
    } else {
      const AssetPtr<T> typed = asset->As<T>();
      return typed ? std::any(typed) : std::any();
    }
  };
  return internal::LoadAsset(std::move(key), typeid(AssetPtr<T>), view).template As<AssetPtr<T>>();
}

/// How many of those loads have not been released.
ORVALIS_API std::size_t UnreleasedLoadCount();

/// Replaces the present scene, which stays if the load fails. A scene is a template whose root has no components and
/// whose children become the scene's roots. It is named after its address, which is also the result. The handle needs
/// no release.
ORVALIS_API LoadHandle<std::string> LoadScene(std::string key);

}  // namespace Orvalis::assets
