#include "orvalis/accounts/ui_hooks/common_ui_util.h"

namespace Orvalis::Services::Accounts::Utils {
namespace {

struct OwnHooks {
  CommonUiUtil::NewDialogEvent ShowNewDialog;
};

}  // namespace

CommonUiUtil::NewDialogEvent& CommonUiUtil::ShowNewDialogAction() {
  return Runtime::Current().Slot<OwnHooks>().ShowNewDialog;
}

void CommonUiUtil::ShowDialogWindow(const Owner& owner, const std::string& title, const std::string& content,
                                    const Action& onConfirm, const Action& onCancel, DialogOption hideConfirmOrCancel) {
  Raise("ShowDialogAction", ShowDialogAction(), owner, title, content, onConfirm, onCancel, hideConfirmOrCancel);
}

void CommonUiUtil::ShowDialogWindow(const Owner& owner, const std::string& title, const std::string& content,
                                    const Button& onConfirm, const Button& onCancel, DialogOption hideConfirmOrCancel) {
  ShowDialogWindow(owner, title, content, onConfirm.Action, onCancel.Action, hideConfirmOrCancel);
}

void CommonUiUtil::ShowDialogWindow(const Owner& owner, const std::string& title, const std::string& content,
                                    const Button& btnStr2OnConfirm, const Button& btnStr2OnCancel) {
  Raise("ShowNewDialogWindow", ShowNewDialogAction(), owner, title, content, btnStr2OnConfirm, btnStr2OnCancel);
}

void CommonUiUtil::ShowMsg(const Owner& owner, const std::string& msg, float seconds) {
  Raise("ShowMsg", ShowMsgAction(), owner, msg, seconds);
}

}  // namespace Orvalis::Services::Accounts::Utils
