#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/platform/assets/asset.h"
#include "orvalis/platform/assets/data_asset.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/ui/host/sprite.h"
#include "orvalis/view_kit/views/kits.h"

namespace Orvalis::view_kit {

/// One view of a template folder.
struct ORVALIS_API View2Template {
  std::string ViewName;
  assets::Resource<SceneObject> Template;

  static constexpr auto kFields =
      std::tuple{json::Field("ViewName", &View2Template::ViewName), json::Field("Template", &View2Template::Template)};
};

/// The data asset "template_adapter" of a template folder, which lists the folder's views:
///
///     {"$type": "TemplateAdapter", "view2Templates": [{"ViewName": "UITempMsg", "Template": "Common/UITempMsg"}]}
struct ORVALIS_API TemplateAdapter {
  std::vector<View2Template> view2Templates;

  static constexpr auto kFields = std::tuple{json::Field("view2Templates", &TemplateAdapter::view2Templates)};
};

/// The frames of a loading animation, as a data asset.
struct ORVALIS_API LoadingSprites {
  std::vector<std::shared_ptr<const ui::Sprite>> loadingSprites;

  static constexpr auto kFields = std::tuple{json::Field("loadingSprites", &LoadingSprites::loadingSprites)};
};

struct ORVALIS_API NameTuple {
  std::string Key;
  std::string Value;

  static constexpr auto kFields =
      std::tuple{json::Field("Key", &NameTuple::Key), json::Field("Value", &NameTuple::Value)};
};

/// Pairs of names for the game; the kit reads none of them.
struct ORVALIS_API NameSundry {
  std::vector<NameTuple> tuples;

  static constexpr auto kFields = std::tuple{json::Field("tuples", &NameSundry::tuples)};
};

/// How a module finds its resources: the file at `path` with one of the suffixes, or null.
using ResourceLoader =
    std::function<std::shared_ptr<const assets::Asset>(std::string_view path, std::span<const char* const> suffixes)>;

/// The windows that the kit makes from templates.
enum class KitWindow { Loading, Dialog, BigDialog, Toast };

/// Where a kit's templates come from. The account kit has a path for each window; the real-name kit looks them up by
/// view name in a folder's `TemplateAdapter`. Both load through the module's loader, which reads the engine's own
/// resources until the module hands in another. Main thread only.
template <class Kit>
struct ORVALIS_API KitTemplates {
  static void SetLoader(ResourceLoader loader);

  template <class T>
  static assets::AssetPtr<T> Load(std::string_view path) {
    const auto asset = Loader()(path, assets::AssetKind<T>::kSuffixes);
    return asset ? asset->template As<T>() : assets::AssetPtr<T>();
  }

  /// Empty if there is none.
  static Handle<SceneObject> Find(KitWindow window);
  /// Throws `KeyNotFoundError` if there is none.
  static Handle<SceneObject> Require(KitWindow window);

 private:
  static const ResourceLoader& Loader();
};

/// The template that a folder's adapter lists under `viewName` (case-sensitive), or none, also when the folder has no
/// adapter. Loaded through the real-name kit's loader.
ORVALIS_API Handle<SceneObject> GetViewTemplate(std::string_view adapterPath, std::string_view viewName);

extern template struct KitTemplates<AccountKit>;
extern template struct KitTemplates<RealNameKit>;

}  // namespace Orvalis::view_kit
