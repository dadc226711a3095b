#pragma once

#include <optional>
#include <string>

#include "sandbox/backend/accounts/account_book.h"
#include "sandbox/backend/accounts/inboxes.h"
#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// Serves "/UserProfile/". A change needs the password, and the code that was sent to any new address. An inspection
/// is "ok" if the identity is already bound to an account.
class ProfileEndpoints {
 public:
  ProfileEndpoints(Site& site, AccountBook& accounts, Inboxes& inboxes);

 private:
  Reply LogOut(const Call& call);
  Reply Read(const Call& call);
  Reply Update(const Call& call);
  void ClaimAddress(const Account& account, const std::string& address, const std::string& code);
  Reply Inspect(const std::string& kind, const std::optional<ChannelUser>& user) const;
  Account Bind(const Call& call, const std::string& kind, const std::optional<ChannelUser>& user);

  /// Without a session, answers 401 with the operation's own `error`.
  Account SignedIn(const Call& call, int error) const;

  Site& site_;
  AccountBook& accounts_;
  Inboxes& inboxes_;
};

}  // namespace Orvalis::sandbox
