#pragma once

#include <exception>
#include <memory>
#include <string>

#include "orvalis/account_clients/user/user_auth_client.h"
#include "orvalis/account_clients/user/user_profile_client.h"
#include "orvalis/accounts/state/results.h"
#include "orvalis/base/async/observable.h"

namespace Orvalis::Services::Accounts {

/// The login requests. A success has been applied to the account state and confirmed to the channel; every failure is
/// a value. They raise no event and show nothing. Subscribe on the main thread, where the one result arrives too.
struct UserAuthExtensions {
  static Observable<LoginGenericResult> LoginByCredential(std::shared_ptr<UserAuthService::UserAuthClient> user,
                                                          UniversalSdkType type, std::string credential);

  /// Sends nothing without a network, or for a kind that the distribution's password grant rules out.
  static Observable<LoginGenericResult> LoginByPassword(std::shared_ptr<UserAuthService::UserAuthClient> user,
                                                        UniversalSdkType type, std::string account,
                                                        std::string password);

  /// `error` must hold an `ApiException`. The description is the server's "localizedDetail" if it sent one.
  static LoginFailure ToLoginFailure(const std::exception_ptr& error);

  static void HandleBanInfo(Sdk::User& user, const Core::ErrorDetails& details) { user.MarkBanned(details); }

  /// Asks the server to end the session whose token is set now, and does not wait. A failure is a warning in the log.
  static void RevokeLatestSessionOrDefault(UserAuthService::UserProfileClient& user);
};

}  // namespace Orvalis::Services::Accounts
