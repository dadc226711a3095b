/*
 * Carries a request for a dialog or a toast from the game's logic to the handlers of the common
 * family's hooks. A Show call filters the body text while it builds the arguments of `Raise`, and
 * does both inside `RaiseGuarded`, so an exception from a filter or a view ends in the log and the
 * caller runs on.
 */
#include "orvalis/common/ui_hooks/common_ui_util.h"

namespace Orvalis::UI {
namespace {

using Common::CommonFamily;
using Common::Filtered;
using Common::RaiseGuarded;
using Common::TextFilter;

// Held in a slot of the current runtime, so the static accessors share these events within one
// runtime.
struct OwnHooks {
  CommonUiUtil::NewDialogEvent ShowNewDialog;
  TextFilter FixMsgText;
  TextFilter FixDialogText;
  TextFilter FixNewDialogText;
};

OwnHooks& Own() { return Runtime::Current().Slot<OwnHooks>(); }

}  // namespace

CommonUiUtil::NewDialogEvent& CommonUiUtil::ShowNewDialogAction() { return Own().ShowNewDialog; }
TextFilter& CommonUiUtil::FixMsgTextEvent() { return Own().FixMsgText; }
TextFilter& CommonUiUtil::FixDialogTextEvent() { return Own().FixDialogText; }
TextFilter& CommonUiUtil::FixNewDialogTextEvent() { return Own().FixNewDialogText; }

void CommonUiUtil::ShowDialogWindow(const Owner& owner, const std::string& title, const std::string& content,
                                    const Action& onConfirm, const Action& onCancel, DialogOption hideConfirmOrCancel) {
  // The log names the hook here, while the other two calls log their method's name.
  RaiseGuarded<CommonFamily>("ShowDialogAction", [&] {
    ShowDialogAction().Raise(owner, title, Filtered(FixDialogTextEvent(), content), onConfirm, onCancel,
                             hideConfirmOrCancel);
  });
}

void CommonUiUtil::ShowNewDialogWindow(const Owner& owner, const std::string& title, const std::string& content,
                                       const Button& btnStr2OnConfirm, const Button& btnStr2OnCancel,
                                       DialogOption hideConfirmOrCancel) {
  RaiseGuarded<CommonFamily>("ShowNewDialogWindow", [&] {
    // Handlers of `FixDialogTextEvent` do not see this text.
    ShowNewDialogAction().Raise(owner, title, Filtered(FixNewDialogTextEvent(), content), btnStr2OnConfirm,
                                btnStr2OnCancel, hideConfirmOrCancel);
  });
}

void CommonUiUtil::ShowMsg(const Owner& owner, const std::string& msg, float seconds) {
  RaiseGuarded<CommonFamily>("ShowMsg",
                             [&] { ShowMsgAction().Raise(owner, Filtered(FixMsgTextEvent(), msg), seconds); });
}

}  // namespace Orvalis::UI
