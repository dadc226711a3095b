#include "orvalis/view_kit/views/templates.h"

#include <algorithm>
#include <type_traits>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/assets/data_asset.h"
#include "orvalis/view_kit/views/kits.h"

namespace Orvalis::view_kit {
namespace {

template <class Kit>
struct Loading {
  ResourceLoader Loader = [](std::string_view path, std::span<const char* const> suffixes) {
    return assets::FindResource(path, suffixes);
  };
  Handle<SceneObject> Toast;  // Kept once it has loaded.
};

template <class Kit>
Loading<Kit>& LoadingOf() {
  return Runtime::Current().Slot<Loading<Kit>>();
}

std::string_view AccountPath(KitWindow window) {
  switch (window) {
    case KitWindow::Loading:
      return "AccountSdkPrefabs/ui_loading";
    case KitWindow::Dialog:
    case KitWindow::BigDialog:
      return "AccountSdkPrefabs/window_dialog";
    case KitWindow::Toast:
      return "AccountSdkPrefabs/temp_message";
  }
  return {};
}

std::string_view RealNameView(KitWindow window) {
  switch (window) {
    case KitWindow::Loading:
      return "UILoading";
    case KitWindow::Dialog:
      return "UIWindowDialog";
    case KitWindow::BigDialog:
      return "UIWindowBigDialog";
    case KitWindow::Toast:
      return "UITempMsg";
  }
  return {};
}

}  // namespace

template <class Kit>
void KitTemplates<Kit>::SetLoader(ResourceLoader loader) {
  LoadingOf<Kit>().Loader = std::move(loader);
}

template <class Kit>
const ResourceLoader& KitTemplates<Kit>::Loader() {
  return LoadingOf<Kit>().Loader;
}

template <class Kit>
Handle<SceneObject> KitTemplates<Kit>::Find(KitWindow window) {
  if constexpr (std::is_same_v<Kit, RealNameKit>) {
    return GetViewTemplate("Common", RealNameView(window));
  } else {
    if (window != KitWindow::Toast) return Load<SceneObject>(AccountPath(window));
    // The toast's template is kept for later toasts, though not one that failed to load.
    Handle<SceneObject>& toast = LoadingOf<Kit>().Toast;
    if (!toast) toast = Load<SceneObject>(AccountPath(window));
    return toast;
  }
}

template <class Kit>
Handle<SceneObject> KitTemplates<Kit>::Require(KitWindow window) {
  if (Handle<SceneObject> found = Find(window)) return found;
  throw KeyNotFoundError("There is no template for the view kit's " +
                         std::string(std::is_same_v<Kit, AccountKit> ? AccountPath(window) : RealNameView(window)) +
                         ".");
}

Handle<SceneObject> GetViewTemplate(std::string_view adapterPath, std::string_view viewName) {
  const auto adapter = KitTemplates<RealNameKit>::Load<TemplateAdapter>(std::string(adapterPath) + "/template_adapter");
  if (!adapter) return {};
  const auto entry = std::ranges::find(adapter->view2Templates, viewName, &View2Template::ViewName);
  if (entry == adapter->view2Templates.end()) return {};
  return KitTemplates<RealNameKit>::Load<SceneObject>(entry->Template.Path);
}

template struct KitTemplates<AccountKit>;
template struct KitTemplates<RealNameKit>;

}  // namespace Orvalis::view_kit
