#include "orvalis/accounts/views/account_dropdown.h"

#include <algorithm>

#include "orvalis/accounts/state/account_state_manager.h"
#include "orvalis/accounts/state/sdk_events.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/ui/layout/rectangle.h"
#include "orvalis/service_core/service_core.h"

namespace Orvalis::Services::Accounts::Sdk::UI {
namespace {

constexpr float kEntryHeight = 50;
constexpr float kListHeight = 150;
constexpr std::string_view kRemoveButton = "Viewport/Content/Item/Button";

Core::SdkCache& Cache() { return AccountStateManager::Instance().Core->Cache(); }

struct RemoveTarget {
  Handle<ui::Dropdown> Dropdown;
};

Handle<ui::Dropdown>& SharedDropdown() { return Runtime::Current().Slot<RemoveTarget>().Dropdown; }

std::string Joined(const std::vector<std::string>& entries) {
  std::string joined;
  for (const std::string& entry : entries) joined += (joined.empty() ? "" : ",") + entry;
  return joined;
}

}  // namespace

void AccountDropdown::InitView() {
  accountsDropdown_ = Object().GetComponent<ui::Dropdown>();
  if (!accountsDropdown_) throw MissingObjectError("\"" + Object().Path() + "\" has no dropdown.");
  accountsDropdown_->Changed.Clear();
  accountsDropdown_->Changed += {Handle(this), &AccountDropdown::OnDropdownValueChanged};
  ViewLoadAccounts();
  SdkEvents::LoginResultAction() += {Handle(this), &AccountDropdown::LoginResult};
  subscribed_ = true;
  if (const Handle<SceneObject> list = Object().Find("Template")) {
    if (const Handle<SceneObject> remove = list->Find(kRemoveButton)) {
      remove->GetOrAddComponent<DropDownItemRemove>();
      DropDownItemRemove::SetDropDown(accountsDropdown_);
    }
  }
  BaseUIView::InitView();
}

void AccountDropdown::ViewLoadAccounts() {
  const std::vector<std::string>& accounts = Cache().UsedAccounts();
  accountsDropdown_->SetOptions(accounts);
  if (accounts.empty()) return;
  if (const Handle<SceneObject> list = Object().Find("Template")) {
    const float height = std::min(kEntryHeight * static_cast<float>(accounts.size()), kListHeight);
    list->GetComponent<ui::Rectangle>()->SetHeight(height);
  }
}

void AccountDropdown::AddAccounts(const std::string& account) {
  std::vector<std::string>& accounts = Cache().UsedAccounts();
  std::erase(accounts, account);
  accounts.insert(accounts.begin(), account);
  Cache().SaveUsedAccounts();
  ViewLoadAccounts();
}

void AccountDropdown::RemoveAccount(const std::string& account) {
  std::erase(Cache().UsedAccounts(), account);
  Cache().SaveUsedAccounts();
  ViewLoadAccounts();
}

void AccountDropdown::OnDropdownValueChanged(int index) {
  const std::vector<std::string>& options = accountsDropdown_->Options();
  if (index < 0 || index >= static_cast<int>(options.size())) return;
  const std::string account = options[index];
  console::Info("OnDropdownValueChanged:" + account);
  OnValueChange.Raise(account);
}

void AccountDropdown::LoginResult(const AccountGenericResult& result) {
  if (!result.IsOk()) return;
  const std::string account = AccountStateManager::Instance().State->View.LastLoginAccount;
  if (!account.empty()) AddAccounts(account);
}

void AccountDropdown::InvokeFirstValue() {
  if (!HasInitView()) InitView();
  const std::vector<std::string>& options = accountsDropdown_->Options();
  if (options.empty()) return;
  const std::string first = options.front();
  accountsDropdown_->Changed.Raise(0);
  console::Info("InvokeFirstValue:" + first);
  OnValueChange.Raise(first);
}

void AccountDropdown::OnSelect() {
  const std::vector<std::string>& options = accountsDropdown_->Options();
  const int value = accountsDropdown_->Value();
  if (!TargetInputField || value < 0 || value >= static_cast<int>(options.size())) return;
  TargetInputField->SetText(options[value]);
}

void AccountDropdown::TearDown() {
  if (!std::exchange(subscribed_, false)) return;
  SdkEvents::LoginResultAction() -= {Handle(this), &AccountDropdown::LoginResult};
}

void DropDownItemRemove::SetDropDown(const Handle<ui::Dropdown>& dropdown) { SharedDropdown() = dropdown; }

void DropDownItemRemove::InitView() {
  button_ = Object().GetComponent<ui::Button>();
  Object().SetActive(false);
  if (button_) button_->Clicked += {Handle(this), &DropDownItemRemove::RemoveDropDownItem};
  BaseUIView::InitView();
}

void DropDownItemRemove::RemoveDropDownItem() {
  const Handle<ui::Dropdown> dropdown = SharedDropdown();
  if (!dropdown) return;
  std::vector<std::string> options = dropdown->Options();
  console::Error("before remove:" + Joined(options));
  // The entry's template stands first among the entries, so this button's entry is one further down.
  const int index = Object().Parent()->SiblingIndex() - 1;
  if (index < 0 || index >= static_cast<int>(options.size())) return;
  options.erase(options.begin() + index);
  console::Error(Joined(options));
  dropdown->SetOptions(options);
  dropdown->Close();
  Engine::Current().CallLater(TimeSpan::FromSeconds(0.2), [dropdown] {
    if (dropdown) dropdown->Open();
  });
}

}  // namespace Orvalis::Services::Accounts::Sdk::UI
