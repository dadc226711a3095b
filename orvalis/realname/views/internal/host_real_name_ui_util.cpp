#include "orvalis/realname/views/internal/host_real_name_ui_util.h"

#include "orvalis/platform/scene/engine.h"

namespace HostRealName::UI {

Handle<SceneObject> HostRealNameUiUtil::GetRealNameCanvas() {
  Handle<SceneObject> canvas = Orvalis::Engine::Current().Find(kCanvasName);
  if (!canvas) {
    const Handle<SceneObject> source = HostCommon::UI::UiUtil::GetViewTemplate(kFolder, kCanvasName);
    if (!source) throw Orvalis::KeyNotFoundError("The folder \"RealName\" has no template \"RealNameCanvas\".");
    canvas = Orvalis::Instantiate(source, {}, [](SceneObject& copy) { copy.SetName(std::string(kCanvasName)); });
  }
  // Only a root can outlast a scene change; a canvas that the game put elsewhere goes with its parent.
  if (!canvas->Parent()) canvas->KeepAcrossScenes();
  return canvas;
}

}  // namespace HostRealName::UI
