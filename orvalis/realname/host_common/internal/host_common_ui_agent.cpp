#include "orvalis/realname/host_common/internal/host_common_ui_agent.h"

#include <any>
#include <cstdint>
#include <exception>
#include <utility>

#include "orvalis/platform/assets/content/content.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/view_kit/realname_kit.h"

namespace HostCommon::UI {
namespace {

using Orvalis::Handle;
using Orvalis::SceneObject;

Handle<SceneObject> ParentOf(const HostCommonUiAgent::Owner& owner) {
  const auto* parent = std::any_cast<Handle<SceneObject>>(&owner);
  return parent ? *parent : Handle<SceneObject>();
}

DialogOption KitOption(HostCommonUiAgent::Hooks::DialogOption option) {
  return static_cast<DialogOption>(static_cast<std::int32_t>(option));
}

DialogButton KitButton(const HostCommonUiAgent::Hooks::Button& button) { return {button.Text, button.Action}; }

/// Windows are for a running game; an engine that is taking its scene apart shows none.
bool IsPlaying() { return Orvalis::Engine::IsRunning(); }

template <class Hook, class Method>
void Bind(Hook& hook, const Handle<HostCommonUiAgent>& agent, Method method, bool subscribe) {
  const typename Hook::Handler handler(agent, method);
  if (subscribe) {
    hook.Add(handler);
  } else {
    hook.Remove(handler);
  }
}

}  // namespace

void HostCommonUiAgent::OnEnable() { Subscribe(true); }
void HostCommonUiAgent::OnDisable() { Subscribe(false); }

void HostCommonUiAgent::Subscribe(bool subscribe) {
  const Handle<HostCommonUiAgent> self(this);
  Bind(Hooks::ShowLoadingAction(), self, &HostCommonUiAgent::EventShowLoading, subscribe);
  Bind(Hooks::HideLoadingAction(), self, &HostCommonUiAgent::EventHideLoading, subscribe);
  Bind(Hooks::ShowDialogAction(), self, &HostCommonUiAgent::EventShowDialog, subscribe);
  Bind(Hooks::ShowNewDialogAction(), self, &HostCommonUiAgent::EventShowNewDialog, subscribe);
  Bind(Hooks::ShowMsgAction(), self, &HostCommonUiAgent::EventShowMsg, subscribe);
  Bind(Hooks::OpenUrlAction(), self, &HostCommonUiAgent::EventOpenUrl, subscribe);
  Bind(Hooks::OpenScene(), self, &HostCommonUiAgent::EventOpenScene, subscribe);
  Bind(Hooks::ApplicationQuit(), self, &HostCommonUiAgent::EventApplicationQuit, subscribe);
  Bind(Hooks::FocusCheckAction(), self, &HostCommonUiAgent::FoucusAction, subscribe);
}

void HostCommonUiAgent::EventShowLoading(const Owner& owner, float seconds, const std::string& /*extra*/) {
  if (IsPlaying()) UILoading::ShowLoadingWindow(ParentOf(owner), seconds);
}

void HostCommonUiAgent::EventHideLoading(const Owner& owner) { UILoading::HideLoadingWindow(ParentOf(owner)); }

void HostCommonUiAgent::EventShowDialog(const Owner& owner, const std::string& title, const std::string& content,
                                        const Action& onConfirm, const Action& onCancel, Hooks::DialogOption option) {
  UIWindowDialog::ShowDialog(ParentOf(owner), title, content, onConfirm, onCancel, KitOption(option));
}

void HostCommonUiAgent::EventShowNewDialog(const Owner& owner, const std::string& title, const std::string& content,
                                           const Hooks::Button& confirm, const Hooks::Button& cancel,
                                           Hooks::DialogOption option) {
  UIWindowDialog::ShowNewDialog(ParentOf(owner), title, content, KitButton(confirm), KitButton(cancel),
                                KitOption(option));
}

void HostCommonUiAgent::EventShowMsg(const Owner& owner, const std::string& text, float seconds) {
  if (IsPlaying()) UITempMsg::ShowTmpMsg(ParentOf(owner), text, seconds);
}

void HostCommonUiAgent::EventOpenUrl(const std::string& url) { Orvalis::device::OpenUrl(url); }

void HostCommonUiAgent::EventOpenScene(const std::string& sceneName) {
  Orvalis::assets::LoadScene(sceneName).OnCompleted([sceneName](const auto& scene) {
    if (scene.Status() != Orvalis::assets::LoadStatus::Succeeded) {
      Orvalis::console::Error("The scene " + sceneName + " cannot be opened: " + scene.ErrorText());
    }
  });
}

void HostCommonUiAgent::EventApplicationQuit() {
  if (Orvalis::device::IsEditor()) {
    Orvalis::console::Info("quit game");
  } else {
    Orvalis::Engine::Current().RequestQuit();
  }
}

void HostCommonUiAgent::FoucusAction(const Action& action) { FocusActionList.push_back(action); }

void HostCommonUiAgent::OnFocus(bool focused) {
  if (!focused || FocusActionList.empty()) return;
  // Taken out first: an action may queue another, which then waits for the next gain of focus.
  for (const Action& action : std::exchange(FocusActionList, {})) {
    try {
      if (action) action();
    } catch (...) {
      // One failing action must not cost the others their turn.
      Orvalis::console::Exception(std::current_exception());
    }
  }
}

}  // namespace HostCommon::UI
