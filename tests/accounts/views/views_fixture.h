#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "orvalis/accounts/register.h"
#include "orvalis/accounts/sdk/account_sdk.h"
#include "orvalis/accounts/views/account_sdk_ui_facade.h"
#include "sandbox/player/player.h"
#include "tests/support/snapshot.h"
#include "tests/support/test_core.h"

namespace Orvalis::Services::Accounts::Sdk::UI::test {

/// Phone and e-mail accounts that register and reset, with the privacy consent of the mainland.
inline constexpr std::string_view kPasswordDistro = R"({
  "id": "demo", "name": "Demo", "version": "1.4.0",
  "distro": {"id": "store", "name": "Store", "showPrivacyPolicy": 0,
    "grantTypes": [{"type": "Password", "allowLogin": 2, "allowRegister": {"accountType": 2}}],
    "profiles": {"phone": {"editable": 1}, "email": {"editable": 1}, "password": {"editable": 1}}}})";

inline Orvalis::test::CoreOptions ViewsCore(std::string_view distro) {
  Orvalis::test::CoreOptions options;
  options.Bridge.Distro = std::string(distro);
  options.Start = false;
  return options;
}

/// The real login window and its views on the accounts canvas, bootstrapped against the sandbox backend, and a player
/// who uses them.
class AccountViewsTest : public ::testing::Test {
 protected:
  explicit AccountViewsTest(std::string_view distro = kPasswordDistro) : core(ViewsCore(distro)) { Boot(); }

  void Restart() {
    sdk.reset();
    core.Restart();
    Boot();
  }

  Handle<AccountSdkUIFacade> Window() { return AccountSdkUIFacade::GetAccountSdkUIFacade(); }
  /// A node of the window, such as "AccountLoginView/AccountLoginContent/LoginBtn".
  Handle<SceneObject> At(std::string_view path) { return Window()->Object().Find(path); }

  template <class T>
  T Await(Task<T> task) {
    return core.Await(std::move(task));
  }

  /// How many requests the backend has had at that path.
  std::size_t Sent(const std::string& path) { return core.Server().Requests(path).size(); }

  Orvalis::test::TestCore core;
  sandbox::Player player{[this] { core.Frame(); }};
  std::shared_ptr<AccountSdk> sdk;

 private:
  void Boot() {
    RegisterAccounts();
    core.Await(core.Start());
    sdk = AccountSdk::Bootstrap({core.SharedCore(), core.Core().GameConfig()});
    core.Frame();
  }
};

}  // namespace Orvalis::Services::Accounts::Sdk::UI::test
