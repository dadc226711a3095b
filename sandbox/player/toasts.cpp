#include "sandbox/player/toasts.h"

#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/ui/input/handlers.h"
#include "orvalis/platform/ui/layout/layout.h"
#include "orvalis/platform/ui/layout/rectangle.h"
#include "orvalis/view_kit/windows/toast.h"

namespace Orvalis::sandbox {

std::vector<ShownToast> ShownToasts() {
  ui::UpdateLayout();
  std::vector<ShownToast> shown;
  const auto add = [&](const auto& toasts) {
    for (const auto& toast : toasts) {
      const Handle<SceneObject> bubble = toast->Object().Find("Bubble");
      if (!bubble || !ui::IsDrawn(*bubble)) continue;
      shown.push_back({Handle<SceneObject>(toast->Object()), toast->Label() ? toast->Label()->GetText() : "",
                       bubble->template GetComponent<ui::Rectangle>()->ScreenBounds()});
    }
  };
  add(Engine::Current().FindComponents<view_kit::UITempMsg<view_kit::AccountKit>>());
  add(Engine::Current().FindComponents<view_kit::UITempMsg<view_kit::RealNameKit>>());
  return shown;
}

}  // namespace Orvalis::sandbox
