#include "orvalis/accounts/ui_hooks/cloud_save_ui_util.h"

#include <string_view>

#include "orvalis/base/async/runtime.h"
#include "orvalis/common/family.h"
#include "orvalis/common/ui_hooks/hook.h"

namespace Orvalis::Services::Accounts::Utils {
namespace {

struct Table {
  Event<void(std::string)> AddAccountView;
  Event<void(CloudSaveUiUtil::Action)> OpenBindPhoneView;
  Event<void(std::string)> SetRegisteViewAccount;
  Event<> OpenLoginView;
  Event<> PasswordDiff;
  Event<void(Handle<ui::Text>, std::string)> AddLocalize;
};

Table& Hooks() { return Runtime::Current().Slot<Table>(); }

void Raise(std::string_view name, const auto& hook, const auto&... args) {
  Common::RaiseGuarded<Common::AccountFamily>(name, [&] { hook.Raise(args...); });
}

}  // namespace

Event<void(std::string)>& CloudSaveUiUtil::AddAccountViewAction() { return Hooks().AddAccountView; }
Event<void(CloudSaveUiUtil::Action)>& CloudSaveUiUtil::OpenBindPhoneViewAction() { return Hooks().OpenBindPhoneView; }
Event<void(std::string)>& CloudSaveUiUtil::SetRegisteViewAccountAction() { return Hooks().SetRegisteViewAccount; }
Event<>& CloudSaveUiUtil::OpenLoginViewAction() { return Hooks().OpenLoginView; }
Event<>& CloudSaveUiUtil::PasswordDiffAction() { return Hooks().PasswordDiff; }
Event<void(Handle<ui::Text>, std::string)>& CloudSaveUiUtil::AddLocalizeAction() { return Hooks().AddLocalize; }

void CloudSaveUiUtil::OnAddAccountViewAction(const std::string& account) {
  Raise("AddAccountViewAction", AddAccountViewAction(), account);
}

void CloudSaveUiUtil::OnOpenBindPhoneViewAction(const Action& callback) {
  Raise("OpenBindPhoneViewAction", OpenBindPhoneViewAction(), callback);
}

void CloudSaveUiUtil::OnSetRegisteViewAccountAction(const std::string& account) {
  Raise("SetRegisteViewAccountAction", SetRegisteViewAccountAction(), account);
}

void CloudSaveUiUtil::OnOpenLoginViewAction() { Raise("OpenLoginViewAction", OpenLoginViewAction()); }
void CloudSaveUiUtil::OnPasswordDiffAction() { Raise("PasswordDiffAction", PasswordDiffAction()); }

}  // namespace Orvalis::Services::Accounts::Utils
