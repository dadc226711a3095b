#include "orvalis/native_bridge/views/loading_manager.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/native_bridge/views/common_ui_utils.h"
#include "orvalis/platform/assets/resources.h"

namespace CoreKit {

using namespace Orvalis;

namespace {

constexpr std::string_view kTemplate = "AnimatedLoading/Prefabs/Spinner/Spinner 1";

Handle<LoadingManager>& Current() { return Runtime::Current().Slot<Handle<LoadingManager>>(); }

}  // namespace

Handle<LoadingManager> LoadingManager::Instance() {
  if (!Current()) {
    SceneObject& canvas = Common::UI::CommonUIUtils::GetSDKCanvas()->Object();
    const auto spinner = Instantiate(assets::RequireResource<SceneObject>(kTemplate), canvas);
    spinner->MakeFirstSibling();                          // It must not lock a window that waits for an answer.
    Current() = spinner->AddComponent<LoadingManager>();  // While hidden, it does not wake to do this itself.
  }
  return Current();
}

void LoadingManager::OnWake() { Current() = this; }

Handle<LoadingManager> LoadingManager::Show(const Handle<SceneObject>& parent) {
  const auto spinner = Instance();
  if (parent) spinner->Object().SetParent(parent);
  spinner->Object().SetActive(true);
  return spinner;
}

Handle<LoadingManager> LoadingManager::Hide() {
  const auto spinner = Current();
  if (spinner) spinner->Object().SetActive(false);
  return spinner;
}

}  // namespace CoreKit
