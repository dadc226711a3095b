#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvalis/accounts/sdk/account_sdk.h"
#include "orvalis/accounts/ui_hooks/account_views.h"
#include "orvalis/base/async/context.h"
#include "tests/support/test_core.h"

namespace Orvalis::Services::Accounts::test {

/// A store that offers guests, phone and e-mail accounts, Google and TapTap; the agents are "GoogleAccount" and
/// "TapTapAccount". A guest logs in by default.
inline constexpr std::string_view kAccountsDistro = R"({
  "id": "demo", "name": "Demo", "version": "1.4.0",
  "distro": {"id": "store", "name": "Store",
    "grantTypes": [{"type": "Guest"}, {"type": "Password", "allowLogin": 2, "allowRegister": {"accountType": 2}},
                   {"type": "Google"}, {"type": "TapTap"}],
    "profiles": {"phone": {"editable": 1, "required": true}},
    "buildConfig": {"accountAgentConfigs": [
      {"hostAgent": "AndroidAccountAgent", "universalType": "Google", "androidAgentInfo": {"androidAgent": "GoogleAccount"}},
      {"hostAgent": "AndroidAccountAgent", "universalType": "TapTap", "androidAgentInfo": {"androidAgent": "TapTapAccount"}}]}}})";

/// A dialog that is waiting for the player.
struct ShownDialog {
  std::string Title;
  std::string Content;
  std::string ConfirmText;
  std::string CancelText;
  std::function<void()> Confirm;
  std::function<void()> Cancel;
};

/// The account views as the logic sees them: it notes what it was asked to show, and answers dialogs as told.
class FakeAccountViews final : public AccountViews {
 public:
  Handle<SceneObject> Canvas() override {
    if (!canvas_) canvas_ = SceneObject::Create("AccountsCanvas");
    return canvas_;
  }
  void SetCanvasSortingOrder(std::int32_t order) override { Requests.push_back("sorting " + std::to_string(order)); }
  void InstallTextLocalizer() override { Requests.push_back("text localizer"); }
  void SetWindowShown(bool shown) override { Requests.push_back(shown ? "show window" : "hide window"); }
  void ShowPasswordLoginUI() override { Requests.push_back("password login"); }
  void ShowAccountData() override { Requests.push_back("account data"); }
  void ShowCloudSaveInfo() override { Requests.push_back("cloud save"); }
  void SetRightBottomShown(bool shown) override { Requests.push_back(shown ? "show corner" : "hide corner"); }
  void SetAccountInformationBtnShown(bool shown) override { Requests.push_back(shown ? "show info" : "hide info"); }

  void ShowLoadingWindow(const Parent& parent, float seconds) override {
    EXPECT_EQ(parent, canvas_) << "A window must appear on the accounts canvas.";
    EXPECT_TRUE(IsRunningOn(Context::Main));
    LoadingSeconds.push_back(seconds);
    LoadingShown = true;
  }
  void HideLoadingWindow(const Parent& /*parent*/) override { LoadingShown = false; }
  void ShowDialog(const Parent& parent, const std::string& title, const std::string& content,
                  const std::function<void()>& agree, const std::function<void()>& disagree,
                  Common::DialogOption /*option*/) override {
    EXPECT_EQ(parent, canvas_);
    EXPECT_TRUE(IsRunningOn(Context::Main));
    Dialogs.push_back({title, content, "", "", agree, disagree});
  }
  void ShowLabelledDialog(const Parent& parent, const std::string& title, const std::string& content,
                          const Common::DialogButton& agree, const Common::DialogButton& disagree) override {
    EXPECT_EQ(parent, canvas_);
    EXPECT_TRUE(IsRunningOn(Context::Main));
    Dialogs.push_back({title, content, agree.Text, disagree.Text, agree.Action, disagree.Action});
  }
  void ShowToast(const Parent& /*parent*/, const std::string& text, float /*seconds*/) override {
    EXPECT_TRUE(IsRunningOn(Context::Main));
    Toasts.push_back(text);
  }

  /// The player presses a button of the latest dialog, which then goes.
  void Confirm() { Answer(&ShownDialog::Confirm); }
  void Cancel() { Answer(&ShownDialog::Cancel); }

  std::vector<std::string> Requests;
  std::vector<float> LoadingSeconds;
  bool LoadingShown = false;
  std::vector<ShownDialog> Dialogs;
  std::vector<std::string> Toasts;

 private:
  void Answer(std::function<void()> ShownDialog::* button) {
    ASSERT_FALSE(Dialogs.empty()) << "No dialog is shown.";
    const std::function<void()> action = Dialogs.back().*button;
    Dialogs.pop_back();
    if (action) action();
  }

  Handle<SceneObject> canvas_;
};

inline Orvalis::test::CoreOptions AccountsCore(std::string_view distro,
                                               BuildSettings settings = Orvalis::test::TestSettings()) {
  Orvalis::test::CoreOptions options;
  options.Bridge.Distro = std::string(distro);
  options.Bridge.Common.Settings = std::move(settings);
  options.Start = false;
  return options;
}

/// The account module bootstrapped on a started core, against the sandbox backend.
class AccountsTest : public ::testing::Test {
 protected:
  explicit AccountsTest(std::string_view distro = kAccountsDistro,
                        BuildSettings settings = Orvalis::test::TestSettings())
      : core(AccountsCore(distro, std::move(settings))) {
    Boot();
  }

  /// Another run of the game on this device.
  void Restart() {
    sdk.reset();
    core.Restart();
    Boot();
  }

  template <class T>
  T Await(const Observable<T>& stream) {
    return core.Await(stream.ToTask());
  }
  template <class T>
  T Await(Task<T> task) {
    return core.Await(std::move(task));
  }

  /// Lets the virtual clock run until the task is done.
  template <class T>
  T AwaitOnTheClock(Task<T> task, TimeSpan limit = TimeSpan::FromSeconds(120)) {
    core.AdvanceUntil([&] { return task.IsDone(); }, limit);
    return std::move(task).Wait();
  }

  Sdk::AccountStateManager& Manager() { return *sdk->StateManager(); }
  Sdk::SdkState& State() { return *Manager().State; }

  std::vector<sandbox::Request> Requests(const std::string& path) { return core.Server().Requests(path); }

  /// What the game heard, in order: "login ok", "renew ok", "login 10008", "logout". Each on the main thread.
  std::vector<std::string> events;

  Orvalis::test::TestCore core;
  std::shared_ptr<FakeAccountViews> views;
  std::shared_ptr<AccountSdk> sdk;

 private:
  void Boot() {
    views = std::make_shared<FakeAccountViews>();
    AccountViews::Install(views);
    core.Await(core.Start());
    sdk = AccountSdk::Bootstrap({core.SharedCore(), core.Core().GameConfig()});
    const auto note = [this](std::string name) {
      return [this, name](const Sdk::AccountGenericResult& result) {
        EXPECT_TRUE(IsRunningOn(Context::Main)) << "The account events are raised on the main thread.";
        events.push_back(name + (result.IsOk() ? " ok" : " " + std::to_string(result.Error().Error.ErrCode)));
      };
    };
    Sdk::SdkEvents::LoginResultAction() += note("login");
    Sdk::SdkEvents::RenewResultAction() += note("renew");
    Sdk::SdkEvents::SignUpResultAction() += note("signup");
    Sdk::SdkEvents::LogoutAction() += [this](bool) {
      EXPECT_TRUE(IsRunningOn(Context::Main));
      events.push_back("logout");
    };
    Sdk::SdkEvents::OnAccountChange() += [](const LoginGenericResult&) { EXPECT_TRUE(IsRunningOn(Context::Main)); };
  }
};

}  // namespace Orvalis::Services::Accounts::test
