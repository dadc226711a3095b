#pragma once

#include <functional>
#include <string>

#include "orvalis/accounts/state/results.h"
#include "orvalis/base/api.h"
#include "orvalis/platform/ui/input/handlers.h"
#include "orvalis/platform/ui/widgets/dropdown.h"
#include "orvalis/platform/ui/widgets/input_field.h"
#include "orvalis/view_kit/account_kit.h"

namespace Orvalis::Services::Accounts::Sdk::UI {

/// The accounts used on this device, newest first, as a dropdown beside a login view's account field. The list is the
/// service core's `SdkCache::UsedAccounts`, which both login views share and which outlives the process; a successful
/// login puts the last password account on top. Main thread only, on the node of a `ui::Dropdown`.
class ORVALIS_API AccountDropdown final : public Utils::UI::BaseUIView, public ui::SelectHandler {
 public:
  /// Hears the account that the player picks.
  Event<void(const std::string& account)> OnValueChange;
  /// Filled with the entry at the dropdown's value when the dropdown takes the focus.
  Handle<ui::InputField> TargetInputField;

  void InitView() override;

  /// Rebuilds the entries from the list, and makes the open list tall enough for three of them.
  void ViewLoadAccounts();
  /// Moves the account to the top, or puts it there, and saves the list.
  void AddAccounts(const std::string& account);
  void RemoveAccount(const std::string& account);
  void OnDropdownValueChanged(int index);
  void LoginResult(const AccountGenericResult& result);
  /// Hands the newest account on, as if the player had picked it.
  void InvokeFirstValue();
  void OnSelect() override;

  Handle<ui::Dropdown> Dropdown() const { return accountsDropdown_; }

  /// Takes back what `InitView` subscribed to.
  void TearDown();

 private:
  void OnDestroy() override { TearDown(); }

  Handle<ui::Dropdown> accountsDropdown_;
  bool subscribed_ = false;
};

/// The remove button of one entry of the used accounts. It takes the entry out of the shown list only; the next rebuild
/// brings it back. It starts hidden, and nothing here shows it.
class ORVALIS_API DropDownItemRemove final : public Utils::UI::BaseUIView {
 public:
  /// The dropdown whose entries every remove button edits: the last one given.
  static void SetDropDown(const Handle<ui::Dropdown>& dropdown);

  void InitView() override;
  void RemoveDropDownItem();

 private:
  Handle<ui::Button> button_;
};

}  // namespace Orvalis::Services::Accounts::Sdk::UI
