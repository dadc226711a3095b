#include "orvalis/accounts/ui_hooks/notices.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/format.h"
#include "orvalis/common/localization/account_localization.h"

namespace Orvalis::Services::Accounts {

using Utils::CommonUiUtil;

std::string Outcome::ToString() const { return text::Format("({0}, {1})", Ok, Message); }

std::string Phrase::Text() const {
  const auto& localization = Localize::Localization::Instance();
  if (Wording.empty()) return localization.GetNetLocalization(Key, Default);
  std::string shared = localization.GetNetLocalization(Key);
  return shared.empty() ? localization.GetNetLocalization(Wording, Default) : shared;
}

WindowParents& WindowParents::Instance() { return Runtime::Current().Slot<WindowParents>(); }

void Toast(const std::string& message) { CommonUiUtil::ShowMsg(WindowParents::Instance().Transform, message); }

Outcome Toasted(Outcome outcome) {
  Toast(outcome.Message);
  return outcome;
}

void Alert(const CommonUiUtil::Owner& parent, const Phrase& title, const std::string& content,
           const CommonUiUtil::Action& onConfirm) {
  CommonUiUtil::ShowDialogWindow(parent, title.Text(), content, onConfirm, nullptr,
                                 CommonUiUtil::DialogOption::OnlyAgreeBtn);
}

}  // namespace Orvalis::Services::Accounts
