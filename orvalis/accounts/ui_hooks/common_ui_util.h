#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/common/family.h"
#include "orvalis/common/ui_hooks/basic_ui_util.h"

namespace Orvalis::Services::Accounts::Utils {

/// The hooks through which the account logic shows windows. They share nothing with `UI::CommonUiUtil`, and filter no
/// text.
class ORVALIS_API CommonUiUtil : public Common::BasicUiUtil<Common::AccountFamily> {
 public:
  using NewDialogEvent = Event<void(Owner, std::string title, std::string content, Button confirm, Button cancel)>;

  static NewDialogEvent& ShowNewDialogAction();

  /// Raises `ShowDialogAction`.
  static void ShowDialogWindow(const Owner& owner, const std::string& title, const std::string& content,
                               const Action& onConfirm, const Action& onCancel,
                               DialogOption hideConfirmOrCancel = DialogOption::Both);

  /// Raises `ShowDialogAction` too, so the captions are lost.
  static void ShowDialogWindow(const Owner& owner, const std::string& title, const std::string& content,
                               const Button& onConfirm, const Button& onCancel, DialogOption hideConfirmOrCancel);

  /// Raises `ShowNewDialogAction`: two buttons with captions of their own.
  static void ShowDialogWindow(const Owner& owner, const std::string& title, const std::string& content,
                               const Button& btnStr2OnConfirm, const Button& btnStr2OnCancel);

  /// A toast.
  static void ShowMsg(const Owner& owner, const std::string& msg, float seconds = 4);
};

}  // namespace Orvalis::Services::Accounts::Utils
