#pragma once

#include "orvalis/base/api.h"
#include "orvalis/base/json/json.h"
#include "orvalis/platform/assets/asset.h"

namespace Orvalis::assets {
namespace internal {

/// False, with `record` untouched, if the asset names another type.
ORVALIS_API bool ReadDataAsset(const Asset& asset, void* record, const json::Type& type);

}  // namespace internal

/// Any record with `kFields` can be a data asset. Its file names the class, without namespaces, and a member that the
/// record does not declare is an error:
///
///     {"$type": "VersionConfig", "version": "1.4.0"}
template <json::Record T>
  requires(!std::is_base_of_v<SceneEntity, T>)
struct AssetKind<T> {
  static constexpr std::array kSuffixes = {".asset.json"};
  static AssetPtr<T> Decode(const Asset& asset) {
    const auto record = std::make_shared<T>();
    return internal::ReadDataAsset(asset, record.get(), json::kType<T>) ? record : nullptr;
  }
};

}  // namespace Orvalis::assets
