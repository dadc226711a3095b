#include "orvalis/accounts/state/sdk_events.h"

#include <string_view>

#include "orvalis/base/async/runtime.h"
#include "orvalis/common/ui_hooks/hook.h"

namespace Orvalis::Services::Accounts::Sdk {
namespace {

void RaiseGuarded(std::string_view name, const auto& event, const auto& argument) {
  Common::RaiseGuarded<Common::AccountFamily>(name, [&] { event.Raise(argument); });
}

}  // namespace

SdkEvents::Table& SdkEvents::Handlers() { return Runtime::Current().Slot<Table>(); }

void SdkEvents::OnLoginResultAction(const AccountGenericResult& result) {
  RaiseGuarded("CloudSavaLoginResultAction", LoginResultAction(), result);
}

void SdkEvents::OnLoginResultForRealName(const AccountGenericResult& result) {
  RaiseGuarded("LoginResultForRealName", LoginResultForRealName(), result);
}

void SdkEvents::OnSignUpResultAction(const AccountGenericResult& result) {
  RaiseGuarded("RegisteResultAction", SignUpResultAction(), result);
}

void SdkEvents::OnRenewResultAction(const AccountGenericResult& result) {
  RaiseGuarded("RenewResultAction", RenewResultAction(), result);
}

void SdkEvents::OnLogoutAction(bool success) { RaiseGuarded("LogOutAction", LogoutAction(), success); }

void SdkEvents::OnAccountChanged(const LoginGenericResult& result) {
  RaiseGuarded("OnChangeAccount", OnAccountChange(), result);
}

void SdkEvents::BindPhone(const std::string& state, const std::optional<std::string>& extra) {
  if (OnBindPhone()) OnBindPhone()(state, extra);
}

void SdkEvents::BindEmail(const std::string& state, const std::optional<std::string>& extra) {
  if (OnBindEmail()) OnBindEmail()(state, extra);
}

void SdkEvents::DisAgreePrivacy(const std::string& extra) {
  if (OnDisAgreePrivacy()) OnDisAgreePrivacy()(extra);
}

}  // namespace Orvalis::Services::Accounts::Sdk
