#pragma once

#include <any>
#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::assets {

/// How a loaded `T` is held: a weak handle for what lives in the engine, a shared pointer for anything else.
template <class T>
using AssetPtr = std::conditional_t<std::is_base_of_v<SceneEntity, T>, Handle<T>, std::shared_ptr<const T>>;

/// Makes `T` a kind of asset. Specialise it beside the type:
///
///     template <>
///     struct assets::AssetKind<Font> {
///       // How the names of its files end.
///       static constexpr std::array kSuffixes = {".font.json"};
///       // Empty if the content proves to be of another type. Throws if it is damaged.
///       static AssetPtr<Font> Decode(const Asset& asset);
///     };
template <class T>
struct AssetKind;

/// One file of content, and what has been decoded from it. Any thread may make one; only the main thread decodes.
class ORVALIS_API Asset {
 public:
  Asset(std::string file, Bytes content);
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  /// Destroys the template, if it was decoded as one. Its clones live on.
  ~Asset();

  /// The path below the folder it came from. Its end tells the kind.
  const std::string& File() const { return file_; }
  const std::shared_ptr<const Bytes>& Content() const { return content_; }

  /// Decodes once and then gives the same object. Empty if the asset is no `T`. Damaged content throws a `FormatError`
  /// that names the file.
  template <class T>
  AssetPtr<T> As() const {
    if (!HasSuffix(AssetKind<T>::kSuffixes)) return {};
    if (const auto* known = std::any_cast<AssetPtr<T>>(&decoded_[typeid(T)]); known && *known) return *known;
    return std::any_cast<AssetPtr<T>>(
        Decode(typeid(T), [](const Asset& asset) { return std::any(AssetPtr<T>(AssetKind<T>::Decode(asset))); }));
  }

 private:
  bool HasSuffix(std::span<const char* const> suffixes) const;
  const std::any& Decode(std::type_index kind, std::any (*decode)(const Asset&)) const;

  std::string file_;
  std::shared_ptr<const Bytes> content_;
  mutable std::map<std::type_index, std::any> decoded_;
  mutable bool decoding_ = false;
};

/// A file as it is, whether text or not.
class ORVALIS_API TextAsset {
 public:
  explicit TextAsset(const Asset& asset) : content_(asset.Content()) {}

  ByteView Content() const { return *content_; }

  /// The content without its byte-order mark.
  std::string_view Text() const;

 private:
  std::shared_ptr<const Bytes> content_;
};

template <>
struct ORVALIS_API AssetKind<TextAsset> {
  static constexpr std::array kSuffixes = {".txt", ".json", ".csv", ".bytes"};
  static AssetPtr<TextAsset> Decode(const Asset& asset);
};

/// A template, as the dormant tree that `Instantiate` clones. Its styles and colours are those of the resource
/// "theme.json".
template <>
struct ORVALIS_API AssetKind<SceneObject> {
  static constexpr std::array kSuffixes = {".template.json"};
  static AssetPtr<SceneObject> Decode(const Asset& asset);
};

}  // namespace Orvalis::assets
