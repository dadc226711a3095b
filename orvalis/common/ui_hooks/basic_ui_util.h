#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/common/ui_hooks/hook.h"

namespace Orvalis::Common {

/// Which buttons a dialog has: confirm and cancel, cancel only, or confirm only.
ORVALIS_ENUM(DialogOption, std::int32_t, Both = 0, OnlyDisAgreeBtn = 1, OnlyAgreeBtn = 2);

struct ORVALIS_API DialogButton {
  std::string Text;
  /// May be empty.
  std::function<void()> Action{};
};

/// The hooks and raisers that the families' UI tables have in common; each family has its own handlers.
///
/// Any thread may subscribe. Handlers run in order on the raiser's thread, which should be the main one. A hook without
/// handlers does nothing; a handler that throws is logged and ends that raise. Texts arrive localized.
template <class Family>
class ORVALIS_API BasicUiUtil {
 public:
  using DialogOption = Common::DialogOption;
  using Button = DialogButton;
  /// May be empty.
  using Action = std::function<void()>;
  /// Passed through untouched. The library's own views want the parent of the window, as a `Handle<SceneObject>`.
  using Owner = std::any;

  static auto& ShowLoadingAction() { return Hooks().ShowLoading; }
  static auto& HideLoadingAction() { return Hooks().HideLoading; }
  static auto& ShowDialogAction() { return Hooks().ShowDialog; }
  static auto& ShowMsgAction() { return Hooks().ShowMsg; }
  static auto& WaitSmsTextAction() { return Hooks().WaitSmsText; }
  static auto& OpenUrlAction() { return Hooks().OpenUrl; }
  static auto& FocusCheckAction() { return Hooks().FocusCheck; }
  static auto& ApplicationQuit() { return Hooks().ApplicationQuit; }
  static auto& OpenScene() { return Hooks().OpenScene; }

  /// The window stays until it is hidden for the same owner, and at most `destoryTime` seconds.
  static void ShowLoadingWindow(const Owner& owner, float destoryTime = 3, const std::string& extra = {}) {
    Raise("ShowLoadingWindow", ShowLoadingAction(), owner, destoryTime, extra);
  }
  static void HideLoadingWindow(const Owner& owner) { Raise("HideLoadingWindow", HideLoadingAction(), owner); }

  /// Shows how long it is until a verification code may be requested again.
  static void SetWaitSmsText(float waitSeconds) { Raise("SetWaitSmsText", WaitSmsTextAction(), waitSeconds); }

  /// Opens the address outside the game.
  static void OpenUlr(const std::string& url) { Raise("OpenUlr", OpenUrlAction(), url); }

  /// Has `action` run once, when the application next regains focus.
  static void AddFocusCheckAction(const Action& action) { Raise("AddFocusCheckAction", FocusCheckAction(), action); }

  static void OnApplicationQuit() { Raise("ApplicationQuit", ApplicationQuit()); }
  static void OnOpenScene(const std::string& sceneName) { Raise("OpenScene", OpenScene(), sceneName); }

 protected:
  static void Raise(std::string_view name, const auto& hook, const auto&... args) {
    RaiseGuarded<Family>(name, [&] { hook.Raise(args...); });
  }

 private:
  struct Table {
    Event<void(Owner, float destroyTime, std::string extra)> ShowLoading;
    Event<void(Owner)> HideLoading;
    Event<void(Owner, std::string title, std::string content, Action onConfirm, Action onCancel, DialogOption)>
        ShowDialog;
    Event<void(Owner, std::string message, float seconds)> ShowMsg;
    Event<void(float waitSeconds)> WaitSmsText;
    Event<void(std::string url)> OpenUrl;
    Event<void(Action)> FocusCheck;
    Event<> ApplicationQuit;
    Event<void(std::string sceneName)> OpenScene;
  };

  static Table& Hooks() { return Runtime::Current().Slot<Table>(); }
};

}  // namespace Orvalis::Common
