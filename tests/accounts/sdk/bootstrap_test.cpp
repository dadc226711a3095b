#include "orvalis/accounts/password/account_sdk_controller.h"
#include "tests/accounts/sdk/account_fixture.h"

namespace Orvalis::Services::Accounts::test {
namespace {

using ::testing::ElementsAre;

using Bootstrap = AccountsTest;

TEST_F(Bootstrap, FillsTheWindowHooksOnceAndPutsThemOnTheAccountsCanvas) {
  int initialized = 0;
  Sdk::SdkEvents::OnInitialized() += [&] { ++initialized; };

  // A second bootstrap makes a new manager, and adds no second set of handlers.
  const auto again = AccountSdk::Bootstrap({core.SharedCore(), core.Core().GameConfig()});
  again->ShowMsg("hello");

  EXPECT_EQ(initialized, 1);
  EXPECT_NE(again->StateManager(), sdk->StateManager());
  EXPECT_EQ(&Sdk::AccountStateManager::Instance(), again->StateManager().get());
  EXPECT_THAT(views->Toasts, ElementsAre("hello"));
  EXPECT_EQ(std::any_cast<Handle<SceneObject>>(AccountSdkController::ShowLoadingTransformParent()), sdk->Root());
  EXPECT_EQ(std::any_cast<Handle<SceneObject>>(AccountSdkController::ShowLoadingCloudSaveParent()), sdk->Root());
}

TEST_F(Bootstrap, PassesTheWindowsRequestsOn) {
  views->Requests.clear();

  sdk->ShowUiView().ShowAccountData().ShowCloudInfo().SetCanvasSortingOrder(5).HideAccountInformationBtn();
  sdk->HideUIRightBottom();
  sdk->HideUiView();

  EXPECT_THAT(views->Requests, ElementsAre("show window", "account data", "cloud save", "sorting 5", "hide info",
                                           "hide corner", "hide window"));
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::test
