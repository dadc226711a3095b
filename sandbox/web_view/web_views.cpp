/*
 * Makes the host, hands it to the runtime and registers the component type that the page's text
 * needs. `Install` comes before any use of `Current`, whose cast throws `std::bad_cast` if the
 * runtime's host is of another kind.
 */
#include "sandbox/web_view/web_views.h"

#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/view_kit/register.h"
#include "sandbox/web_view/page_text.h"
#include "sandbox/web_view/page_view.h"

namespace Orvalis::sandbox {

std::shared_ptr<WebViews> WebViews::Install() {
  auto views = std::make_shared<WebViews>();
  web::Install(views);
  RegisterViewKit();
  ComponentRegistry::Current().Register<PageText>("PageText");
  return views;
}

WebViews& WebViews::Current() { return dynamic_cast<WebViews&>(web::CurrentHost()); }

Handle<web::View> WebViews::CreateView(SceneObject& owner, const web::ViewOptions& options) {
  if (IsUnavailable) throw NotSupportedError("This device has no web view.");
  return owner.AddComponent<PageView>(options, owner);
}

}  // namespace Orvalis::sandbox
