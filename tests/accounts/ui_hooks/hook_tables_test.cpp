#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "orvalis/accounts/ui_hooks/cloud_save_ui_util.h"
#include "orvalis/accounts/ui_hooks/common_ui_util.h"
#include "orvalis/common/ui_hooks/common_ui_util.h"
#include "tests/support/test_hub.h"

namespace Orvalis::Services::Accounts::Utils {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::string Show(const auto& value) { return text::ToText(value); }
std::string Show(const CommonUiUtil::Owner& owner) { return "#" + std::to_string(std::any_cast<int>(owner)); }
std::string Show(const CommonUiUtil::Action& action) { return action ? "action" : "none"; }
std::string Show(const CommonUiUtil::Button& button) { return button.Text + ":" + Show(button.Action); }

struct AccountHooks : testing::Test {
  AccountHooks() { test::InstallServiceCoreAgents(); }

  /// Gives each hook the handler that `make` returns for its name.
  static void SubscribeToAll(const auto& make) {
    CommonUiUtil::ShowDialogAction() += make("dialog");
    CommonUiUtil::ShowNewDialogAction() += make("captioned");
    CommonUiUtil::ShowMsgAction() += make("toast");
    CloudSaveUiUtil::AddAccountViewAction() += make("used");
    CloudSaveUiUtil::OpenBindPhoneViewAction() += make("bind");
    CloudSaveUiUtil::SetRegisteViewAccountAction() += make("suggest");
    CloudSaveUiUtil::OpenLoginViewAction() += make("login");
    CloudSaveUiUtil::PasswordDiffAction() += make("differ");
  }

  void RecordAll() {
    SubscribeToAll([this](const std::string& name) {
      return [this, name](const auto&... args) { shown.push_back(text::Join({name, Show(args)...}, " ")); };
    });
  }

  static void RaiseAll() {
    CommonUiUtil::ShowDialogWindow(1, "title", "text", [] {}, nullptr);
    CommonUiUtil::ShowDialogWindow(2, "title", "text", {"yes"}, {"no", [] {}}, Common::DialogOption::OnlyDisAgreeBtn);
    CommonUiUtil::ShowDialogWindow(3, "title", "text", {"yes", [] {}}, {"no"});
    CommonUiUtil::ShowMsg(4, "hello");
    CloudSaveUiUtil::OnAddAccountViewAction("a");
    CloudSaveUiUtil::OnOpenBindPhoneViewAction([] {});
    CloudSaveUiUtil::OnSetRegisteViewAccountAction("b");
    CloudSaveUiUtil::OnOpenLoginViewAction();
    CloudSaveUiUtil::OnPasswordDiffAction();
  }

  test::TestHub hub;
  std::vector<std::string> shown;
};

TEST_F(AccountHooks, EachRaiserReachesItsOwnHookAndNotTheCommonTable) {
  RecordAll();
  UI::CommonUiUtil::ShowMsg(0, "not ours");

  RaiseAll();

  EXPECT_THAT(shown,
              ElementsAre("dialog #1 title text action none Both", "dialog #2 title text none action OnlyDisAgreeBtn",
                          "captioned #3 title text yes:action no:none", "toast #4 hello 4", "used a", "bind action",
                          "suggest b", "login", "differ"));
}

TEST_F(AccountHooks, AFailingHandlerEndsItsRaiseAndGoesToTheServiceCoresLog) {
  SubscribeToAll([](const std::string&) { return [](const auto&...) { throw Error("broken"); }; });
  RecordAll();

  RaiseAll();

  EXPECT_THAT(shown, IsEmpty());
  const auto failed = [](const std::string& name) { return testing::HasSubstr(name + " Get Err:"); };
  EXPECT_THAT(
      Core::Libs::LogHelper::Instance().GetAllLog(),
      ElementsAre(failed("ShowDialogAction"), failed("ShowDialogAction"), failed("ShowNewDialogWindow"),
                  failed("ShowMsg"), failed("AddAccountViewAction"), failed("OpenBindPhoneViewAction"),
                  failed("SetRegisteViewAccountAction"), failed("OpenLoginViewAction"), failed("PasswordDiffAction")));
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::Utils
