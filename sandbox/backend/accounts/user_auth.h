#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "sandbox/backend/accounts/account_book.h"
#include "sandbox/backend/accounts/inboxes.h"
#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// Serves "/UserAuth/": logins, registrations, codes, password resets and reactivation. A guest or a channel's user
/// gets an account at the first login. A reset ends the account's sessions.
class AuthEndpoints {
 public:
  AuthEndpoints(Site& site, AccountBook& accounts, Inboxes& inboxes);

 private:
  Reply LogIn(const Call& call);
  Reply LogInByPassword(const Call& call);
  Reply LogInAsGuest(const Call& call);
  Reply LogInByChannel(const std::string& kind, const std::optional<ChannelUser>& user);
  Reply LogInByGooglePlay(const Call& call);
  Reply Admit(const Account& account, const std::string& kind, bool isNew);

  Reply RegisterByPhone(const Call& call);
  Reply RegisterByEmail(const Call& call);
  Reply SendCode(const Call& call);
  Reply ValidateCode(const Call& call);
  Reply ResetPasswordByPhone(const Call& call);
  Reply ResetPasswordByEmail(const Call& call);
  Reply Reactivate(const Call& call);

  void CheckRegistration(const std::string& address, bool isWellFormed, const std::string& password) const;
  std::int64_t CheckReset(const std::string& address, const std::string& password) const;
  void ResetPassword(std::int64_t uid, const std::string& password);

  Site& site_;
  AccountBook& accounts_;
  Inboxes& inboxes_;
  std::map<std::string, std::int64_t> reactivationTokens_;
};

}  // namespace Orvalis::sandbox
