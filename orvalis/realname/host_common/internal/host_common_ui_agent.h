#pragma once

#include <functional>
#include <string>
#include <vector>

#include "orvalis/common/hub/component_singleton.h"
#include "orvalis/common/ui_hooks/common_ui_util.h"

namespace HostCommon::UI {

/// Serves the common UI hook table with the real-name view kit: loading windows, dialogs and toasts appear under the
/// owner that the raiser names, which must be a `Handle<SceneObject>` such as the real-name canvas; for any other the
/// request fails, and the table logs that. It also opens URLs and scenes, quits, and keeps actions for the next gain of
/// focus. Its handlers are in the table while it is enabled. One per application, reached through `Inst()`. Main
/// thread only.
class HostCommonUiAgent final : public Util::Singleton<HostCommonUiAgent> {
 public:
  using Hooks = Orvalis::UI::CommonUiUtil;
  using Owner = Hooks::Owner;
  using Action = Hooks::Action;

  /// Runs `action` when the application next gains focus, after those queued before it.
  void FoucusAction(const Action& action);

  // The handlers, as the hook table calls them.

  void EventShowLoading(const Owner& owner, float seconds, const std::string& extra);
  void EventHideLoading(const Owner& owner);
  void EventShowDialog(const Owner& owner, const std::string& title, const std::string& content,
                       const Action& onConfirm, const Action& onCancel, Hooks::DialogOption option);
  void EventShowNewDialog(const Owner& owner, const std::string& title, const std::string& content,
                          const Hooks::Button& confirm, const Hooks::Button& cancel, Hooks::DialogOption option);
  void EventShowMsg(const Owner& owner, const std::string& text, float seconds);
  void EventOpenUrl(const std::string& url);
  /// Replaces the open scene by the one of that address. A scene that cannot be loaded is logged.
  void EventOpenScene(const std::string& sceneName);
  /// In the editor this only writes "quit game" to the console.
  void EventApplicationQuit();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFocus(bool focused) override;

 private:
  void Subscribe(bool subscribe);

  std::vector<Action> FocusActionList;
};

}  // namespace HostCommon::UI
