#include "orvalis/platform/render/visibility.h"

#include "orvalis/platform/device/console.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::render {

void ReportVisibility(Renderer& renderer, bool visible) {
  for (const auto& handler : renderer.Object().GetComponents<VisibilityHandler>()) {
    const auto component = handler.As<Component>();
    if (!component || !component->IsActiveAndEnabled()) continue;
    try {
      visible ? handler->OnBecameVisible() : handler->OnBecameInvisible();
    } catch (const std::exception& error) {
      console::Exception(error);
    }
  }
}

}  // namespace Orvalis::render
