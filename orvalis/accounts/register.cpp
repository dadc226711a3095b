/*
 * Connects the account logic to the login window. `RegisterAccounts` installs `LoginWindowViews`,
 * which holds no state and passes requests on to the window's facade or to the view kit,
 * converting the types that differ between them. It also hooks the back key up to the account
 * views. A repeated call changes neither, because installed views are kept and the hook is removed
 * before it is added.
 */
#include "orvalis/accounts/register.h"

#include <memory>

#include "orvalis/accounts/ui_hooks/account_views.h"
#include "orvalis/accounts/ui_hooks/cloud_save_ui_util.h"
#include "orvalis/accounts/views/account_sdk_ui_facade.h"
#include "orvalis/accounts/views/internal/term_binding.h"
#include "orvalis/platform/ui/input/handlers.h"
#include "orvalis/view_kit/account_kit.h"
#include "orvalis/view_kit/register.h"

namespace Orvalis::Services::Accounts::Sdk::UI {
namespace {

using Utils::UI::UiUtil;

view_kit::DialogButton KitButton(const Common::DialogButton& button) { return {button.Text, button.Action}; }

void BindText(const Handle<ui::Text>& text, const std::string& term) { TermBinding::Bind(text, term); }

// The result tells the back key's dispatcher whether an account view took the key.
bool TakeBack() { return Utils::UI::ViewManager::RunNavigationEvent(Utils::UI::NavigationEvent::Back); }

/// The account logic's requests, answered by the login window and the view kit's windows.
class LoginWindowViews final : public AccountViews {
 public:
  Handle<SceneObject> Canvas() override { return AccountSdkUIFacade::GetCloudSaveCanvas(); }

  void SetCanvasSortingOrder(std::int32_t order) override {
    if (const auto canvas = Canvas()->GetComponent<ui::Canvas>()) canvas->SetSortingOrder(order);
  }

  void InstallTextLocalizer() override {
    auto& hook = Utils::CloudSaveUiUtil::AddLocalizeAction();
    // Removing first keeps the localizer in the list once, however often this runs; a second entry
    // would bind each text twice. That works because `BindText` is a named function with one
    // address, which a fresh lambda would not be.
    hook -= &BindText;
    hook += &BindText;
  }

  void SetWindowShown(bool shown) override {
    const auto window = AccountSdkUIFacade::GetAccountSdkUIFacade();
    shown ? window->ShowView() : window->HideView();
  }
  void ShowPasswordLoginUI() override { AccountSdkUIFacade::GetAccountSdkUIFacade()->ShowPasswordLoginUI(); }
  void ShowAccountData() override { AccountSdkUIFacade::GetAccountSdkUIFacade()->ClickDataBtn(); }
  void ShowCloudSaveInfo() override { AccountSdkUIFacade::GetAccountSdkUIFacade()->ClickInfoBtn(); }
  void SetRightBottomShown(bool shown) override {
    const auto window = AccountSdkUIFacade::GetAccountSdkUIFacade();
    shown ? window->ShowRightBottom() : window->HideRightBottom();
  }
  void SetAccountInformationBtnShown(bool shown) override {
    AccountSdkUIFacade::GetAccountSdkUIFacade()->AccountInformationBtn()->Object().SetActive(shown);
  }

  void ShowLoadingWindow(const Parent& parent, float seconds) override { UiUtil::ShowLoadingWindow(parent, seconds); }
  void HideLoadingWindow(const Parent& parent) override { UiUtil::HideLoadingWindow(parent); }
  void ShowDialog(const Parent& parent, const std::string& title, const std::string& content,
                  const std::function<void()>& agree, const std::function<void()>& disagree,
                  Common::DialogOption option) override {
    // The cast goes by number, so the two `DialogOption` enums must give each value the same
    // meaning. A value added to or moved in one of them has to follow in the other.
    UiUtil::ShowDialogWindow(parent, title, content, agree, disagree,
                             static_cast<view_kit::DialogOption>(static_cast<std::int32_t>(option)));
  }
  void ShowLabelledDialog(const Parent& parent, const std::string& title, const std::string& content,
                          const Common::DialogButton& agree, const Common::DialogButton& disagree) override {
    UiUtil::ShowDialogWindow(parent, title, content, KitButton(agree), KitButton(disagree));
  }
  void ShowToast(const Parent& parent, const std::string& text, float seconds) override {
    Utils::UI::UITempMsg::ShowTmpMsg(parent, text, seconds);
  }
};

}  // namespace
}  // namespace Orvalis::Services::Accounts::Sdk::UI

namespace Orvalis {

void RegisterAccounts() {
  using namespace Services::Accounts::Sdk::UI;
  RegisterViewKit();
  using Services::Accounts::AccountViews;
  // A game with views of its own has to install them before this line runs; `LoginWindowViews` is
  // then not created at all.
  if (!AccountViews::IsInstalled()) AccountViews::Install(std::make_shared<LoginWindowViews>());
  auto& back = ui::BackTakers();
  back -= &TakeBack;
  back += &TakeBack;
}

}  // namespace Orvalis
