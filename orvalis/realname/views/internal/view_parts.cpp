/*
 * Gives the real-name views shared helpers for nodes, captions, messages and the step after a
 * refusal. The functions keep no state: the rules, the windows' owner and the canvas are looked up
 * again at each call, so a view sees their present values. A missing node is met in two ways:
 * `Node` throws, while `SetShown` and `SetCaption` pass over it without a word.
 */
#include "orvalis/realname/views/internal/view_parts.h"

#include "orvalis/common/ui_hooks/common_ui_util.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/records/real_name_wrapper.h"
#include "orvalis/realname/views/internal/host_real_name_ui_util.h"

namespace HostRealName::UI::detail {

using Orvalis::RealName::EasyRealNameAgent;
using Orvalis::RealName::RealNameWrapper;
using Orvalis::RealName::PlayerData::PlayerBirthNameData;
using Orvalis::UI::CommonUiUtil;

Handle<SceneObject> Node(const SceneObject& root, std::string_view path) {
  if (Handle<SceneObject> node = root.Find(path)) return node;
  throw Orvalis::MissingObjectError("\"" + root.Path() + "\" lacks the node \"" + std::string(path) + "\".");
}

void SetShown(const Handle<SceneObject>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void SetShown(const Orvalis::Component* part, bool shown) {
  if (part) part->Object().SetActive(shown);
}

void SetCaption(const Handle<Orvalis::ui::Button>& button, const std::string& caption) {
  if (!button) return;
  if (const Handle<SceneObject> label = button->Object().Find("Text")) {
    if (const auto text = label->GetComponent<Orvalis::ui::Text>()) text->SetText(caption);
  }
}

std::shared_ptr<Orvalis::RealName::Config::RealNameConfig> Rules() {
  return Orvalis::RealName::Config::RealNameConfig::Config();
}

void Toast(const std::string& text, float seconds) {
  CommonUiUtil::ShowMsg(EasyRealNameAgent::ShowLoadingTransformParent(), text, seconds);
}

void Dialog(const std::string& title, const std::string& content, const std::function<void()>& onConfirm) {
  CommonUiUtil::ShowDialogWindow(EasyRealNameAgent::ShowLoadingTransformParent(), title, content, onConfirm, {},
                                 CommonUiUtil::DialogOption::Both);
}

bool CanvasShows(std::initializer_list<std::string_view> names) {
  // Asking makes the canvas if there is none, so this can also throw when the canvas template is
  // missing.
  const Handle<SceneObject> canvas = HostRealNameUiUtil::GetRealNameCanvas();
  for (const auto& child : canvas->Children()) {
    // A child counts only if its parents are active too, so nothing on an inactive canvas is taken
    // as showing.
    if (!child->IsActiveInTree()) continue;
    for (const std::string_view name : names) {
      if (child->Name() == name) return true;
    }
  }
  return false;
}

void QuitOrLeaveScene() {
  // `value_or` returns a copy, so the name outlives the temporary pointer to the rules. An unset
  // name and an empty one both lead to quitting.
  const std::string scene = Rules()->AdditionGotoSceneName.value_or("");
  if (scene.empty()) {
    CommonUiUtil::OnApplicationQuit();
  } else if (Orvalis::Engine::Current().SceneName() != scene) {
    // The logic is paused before the scene is requested. If that scene is already open neither
    // call is made, so a repeated refusal does not load it again.
    EasyRealNameAgent::PauseLogic();
    CommonUiUtil::OnOpenScene(scene);
  }
}

std::string ChangeCaption() { return PlayerBirthNameData::IsVerified() ? "重新实名认证" : "实名认证"; }

void AskChannel() {
  if (Rules()->CanChannelPullRealNameWindow) {
    RealNameWrapper::Wrapper()->RequesetChannelRealName();
  } else {
    Toast("请前往渠道用户中心进行实名认证");
  }
}

}  // namespace HostRealName::UI::detail
