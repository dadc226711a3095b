#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/json/codec.h"
#include "orvalis/platform/assets/asset.h"

/// Resources are loose files that ship with the application, are loaded at once and stay until the runtime ends. A path
/// leaves out the suffix of its kind: the template "Prefabs/Toast" is the file Prefabs/Toast.template.json. Main thread
/// only.
namespace Orvalis::assets {

/// The host names the library's assets/ folder and then the game's own, before anything is loaded. A file in a later
/// root hides the one of the same name in an earlier root.
ORVALIS_API void AddResourceRoot(const std::filesystem::path& folder);

/// The file behind a resource. Null if no root has a file of that path and one of the suffixes.
ORVALIS_API std::shared_ptr<const Asset> FindResource(std::string_view path, std::span<const char* const> suffixes);

/// Empty if there is no such resource, if it is no `T`, or if the path leads out of the roots, by its text or through
/// a symbolic link. Every call gives the same object. A file that cannot be read or is damaged throws an error that
/// names it.
template <class T>
AssetPtr<T> LoadResource(std::string_view path) {
  const auto asset = FindResource(path, AssetKind<T>::kSuffixes);
  return asset ? asset->template As<T>() : AssetPtr<T>();
}

/// The same for a resource that must be there: where `LoadResource` gives nothing, this throws `KeyNotFoundError`.
template <class T>
AssetPtr<T> RequireResource(std::string_view path) {
  if (auto resource = LoadResource<T>(path)) return resource;
  throw KeyNotFoundError("There is no resource \"" + std::string(path) + "\".");
}

/// A field of a component or data asset that names a resource. In JSON it is the path, or null for none.
template <class T>
struct ORVALIS_API Resource {
  std::string Path;

  AssetPtr<T> Load() const { return Path.empty() ? AssetPtr<T>() : LoadResource<T>(Path); }
};

}  // namespace Orvalis::assets

template <class T>
struct Orvalis::json::Codec<Orvalis::assets::Resource<T>> {
  static void Read(const Value& value, assets::Resource<T>& target, Reader& reader) {
    target.Path = value.IsNull() ? std::string() : reader.ExpectString(value);
  }
};
