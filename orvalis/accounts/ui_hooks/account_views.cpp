#include "orvalis/accounts/ui_hooks/account_views.h"

#include <utility>

#include "orvalis/platform/installed.h"

namespace Orvalis::Services::Accounts {

void AccountViews::Install(std::shared_ptr<AccountViews> views) {
  Installed<AccountViews>::Set(std::move(views), "set of account views");
}

bool AccountViews::IsInstalled() { return Installed<AccountViews>::TryGet() != nullptr; }

AccountViews& AccountViews::Current() {
  AccountViews* views = Installed<AccountViews>::TryGet();
  if (!views) throw InvalidOperationError("No account views are installed.");
  return *views;
}

}  // namespace Orvalis::Services::Accounts
