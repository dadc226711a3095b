#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/common/family.h"
#include "orvalis/common/ui_hooks/basic_ui_util.h"

namespace Orvalis::UI {

/// The common family's UI hooks: `CommonUiUtil::ShowMsgAction() += {Handle(this), &UiAgent::ShowToast};`
///
/// The text of a dialog or toast passes its filter first, even if nobody shows it; titles and captions do not. When the
/// filter throws, nothing is shown.
class ORVALIS_API CommonUiUtil : public Common::BasicUiUtil<Common::CommonFamily> {
 public:
  using NewDialogEvent =
      Event<void(Owner, std::string title, std::string content, Button confirm, Button cancel, DialogOption)>;

  static NewDialogEvent& ShowNewDialogAction();
  static Common::TextFilter& FixMsgTextEvent();
  static Common::TextFilter& FixDialogTextEvent();
  static Common::TextFilter& FixNewDialogTextEvent();

  static void ShowDialogWindow(const Owner& owner, const std::string& title, const std::string& content,
                               const Action& onConfirm, const Action& onCancel,
                               DialogOption hideConfirmOrCancel = DialogOption::Both);

  /// A dialog whose buttons have captions of their own.
  static void ShowNewDialogWindow(const Owner& owner, const std::string& title, const std::string& content,
                                  const Button& btnStr2OnConfirm, const Button& btnStr2OnCancel,
                                  DialogOption hideConfirmOrCancel = DialogOption::Both);

  /// A toast.
  static void ShowMsg(const Owner& owner, const std::string& msg, float seconds = 4);
};

}  // namespace Orvalis::UI
