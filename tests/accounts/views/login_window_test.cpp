#include "orvalis/accounts/views/account_dropdown.h"
#include "orvalis/accounts/views/login_views.h"
#include "orvalis/platform/ui/layout/rectangle.h"
#include "tests/accounts/views/views_fixture.h"

namespace Orvalis::Services::Accounts::Sdk::UI::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kPhone = "13800138000";
constexpr const char* kPassword = "secret123";

constexpr const char* kLoginView = "AccountLoginView";
constexpr const char* kAccountField = "AccountLoginView/AccountLoginContent/AccountContent/AccountInputField";
constexpr const char* kPasswordField = "AccountLoginView/AccountLoginContent/PasswordContent/PasswordInputField";
constexpr const char* kToggle = "AccountLoginView/AccountLoginContent/PrivacyTog";
constexpr const char* kRedFrame = "AccountLoginView/AccountLoginContent/PrivacyTog/Background_Red";
constexpr const char* kLoginBtn = "AccountLoginView/AccountLoginContent/LoginBtn";

using LoginWindow = AccountViewsTest;

TEST_F(LoginWindow, APhoneAccountLogsInByClicksOnceThePlayerHasConsented) {
  core.Backend().Accounts.Add({.Phone = kPhone}, kPassword);
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Phone).ToTask();
  core.Frame();
  EXPECT_TRUE(player.Sees(kLoginView));
  EXPECT_FALSE(player.Sees("EmailLoginRegisteView"));
  Orvalis::test::Snapshot("login");

  player.Fill(At(kAccountField), kPhone);
  player.Fill(At(kPasswordField), kPassword);
  EXPECT_EQ(player.Read(At(kPasswordField)), "•••••••••");

  // Without consent the panel shakes and comes back, the red frame blinks and stays, and nothing is sent.
  const auto panel = At("AccountLoginView/AccountLoginContent")->GetComponent<ui::Rectangle>();
  const Vector2 home = panel->AnchoredPosition();
  player.Click(At(kLoginBtn));
  player.Click(At(kLoginBtn));
  core.Advance(2s);
  EXPECT_EQ(panel->AnchoredPosition(), home);
  EXPECT_TRUE(player.Sees(At(kRedFrame)));
  EXPECT_EQ(Sent("/UserAuth/Login"), 0u);
  Orvalis::test::Snapshot("reminded");

  player.Click(At(kToggle));
  EXPECT_FALSE(player.Sees(At(kRedFrame)));
  player.Click(At(kLoginBtn));
  const LoginGenericResult result = Await(std::move(login));
  EXPECT_TRUE(result.IsOk());
  EXPECT_EQ(Sent("/UserAuth/Login"), 1u);
  EXPECT_FALSE(player.Sees(kLoginView));
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::Sdk::UI::test
