#pragma once

#include <string>
#include <vector>

#include "orvalis/common/ui_hooks/common_ui_util.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "sandbox/rpc/real_name_service.h"
#include "tests/realname/real_name_fixture.h"
#include "tests/support/test_base_servers.h"

namespace Orvalis::test {

/// Stands in for the views: it records what the logic asks to show, and presses dialog buttons when told.
class UiRecorder {
 public:
  struct Dialog {
    std::string Title;
    std::string Content;
    Common::DialogButton Confirm;
    Common::DialogButton Cancel;
    Common::DialogOption Option;
  };

  /// Subscribes to the hooks of the current runtime.
  void Listen() {
    using UI::CommonUiUtil;
    CommonUiUtil::ShowMsgAction() += [this](std::any, std::string msg, float) { Toasts.push_back(std::move(msg)); };
    CommonUiUtil::ShowNewDialogAction() +=
        [this](std::any, std::string title, std::string content, Common::DialogButton confirm,
               Common::DialogButton cancel, Common::DialogOption option) {
          Dialogs.push_back({std::move(title), std::move(content), std::move(confirm), std::move(cancel), option});
        };
    CommonUiUtil::ShowLoadingAction() += [this](std::any, float, std::string) { ++Loadings; };
    CommonUiUtil::HideLoadingAction() += [this](std::any) { --Loadings; };
    CommonUiUtil::ApplicationQuit() += [this] { ++Quits; };
    RealName::RealNameUiUtil::ShowRealNameWindowEvent() += [this](std::string from) { Windows.push_back(from); };
    RealName::RealNameUiUtil::HideRealNameWindowEvent() += [this] { ++Hidden; };
    RealName::RealNameUiUtil::ShowPlayAdditionWindowEvent() += [this](std::string msg) { Refusals.push_back(msg); };
    RealName::RealNameUiUtil::ShowPurchaseAdditionWindowEvent() +=
        [this](std::string msg) { PurchaseRefusals.push_back(msg); };
  }

  /// Forgets what was shown so far.
  void Clear() {
    Toasts.clear();
    Dialogs.clear();
    Windows.clear();
    Refusals.clear();
    PurchaseRefusals.clear();
    Loadings = Hidden = Quits = 0;
  }

  /// Presses a button of the last dialog, which then closes.
  void Confirm() { Press(&Dialog::Confirm); }
  void Cancel() { Press(&Dialog::Cancel); }

  std::vector<std::string> Toasts;
  std::vector<Dialog> Dialogs;
  std::vector<std::string> Windows;
  std::vector<std::string> Refusals;
  std::vector<std::string> PurchaseRefusals;
  int Loadings = 0;
  int Hidden = 0;
  int Quits = 0;

 private:
  void Press(Common::DialogButton Dialog::* button) {
    const Dialog dialog = Dialogs.back();
    if ((dialog.*button).Action) (dialog.*button).Action();
  }
};

/// The real-name module on the sandbox's SDK server, with the rules switched on and the UI hooks recorded.
struct AgentWorld {
  explicit AgentWorld(HubOptions options = {}) : realName(std::move(options)) { Prepare(); }

  void Prepare() {
    auto& rules = realName.Rules();
    rules.IsOpenRealNameTotalFunction = true;
    rules.RealNameVerifyType = RealName::Config::RealNameVerifyType::ServerCheck;
    rules.DefaultRealNameSvr = sandbox::BaseServers::kSdk.Text();
    ui.Clear();
    ui.Listen();
  }

  void Restart() {
    realName.Restart();
    servers.Connect();
    Prepare();
  }

  template <class T>
  T Await(Task<T> task) {
    return servers.AwaitThroughRetries(std::move(task));
  }
  void Await(Task<> task) { servers.AwaitThroughRetries(std::move(task)); }

  /// Starts the module and waits for its start-up.
  void Start() { Await(RealName::EasyRealNameAgent::Start()); }

  RealNameHub realName;
  TestBaseServers servers{realName.hub};
  sandbox::RealNameService service{servers.Sdk};
  UiRecorder ui;
};

}  // namespace Orvalis::test
