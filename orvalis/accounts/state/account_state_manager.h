#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/account_clients/user/replies.h"
#include "orvalis/accounts/state/records.h"
#include "orvalis/accounts/state/sdk_events.h"
#include "orvalis/base/api.h"
#include "orvalis/base/async/observable.h"
#include "orvalis/service_core/service_core.h"

namespace Orvalis::Services::UserAuthService {
class UserAuthClient;
class UserProfileClient;
}  // namespace Orvalis::Services::UserAuthService

namespace Orvalis::Services::Accounts::Sdk {

/// The clients of the account service, on the core's shared HTTP client.
struct ORVALIS_API APIsClient {
  explicit APIsClient(std::shared_ptr<Services::Core::OrvalisServiceCore> core);

  const Services::Core::OrvalisSdkHttpClient& Client() const { return Core->Client(); }

  std::shared_ptr<Services::Core::OrvalisServiceCore> Core;
  std::shared_ptr<UserAuthService::UserAuthClient> UserAuth;
  std::shared_ptr<UserAuthService::UserProfileClient> UserProfile;
};

/// The one owner of the account state: only here does a reply become a login, and a login end. It must be owned by a
/// `shared_ptr`. Main thread only.
class ORVALIS_API AccountStateManager : public std::enable_shared_from_this<AccountStateManager> {
 public:
  /// How long one request for the profile may take.
  static constexpr TimeSpan kProfileTimeout = TimeSpan::FromSeconds(10);

  /// Takes the cached session back, so that requests carry its token. The player is signed in only after a renewal.
  /// Throws `ArgumentError` for null.
  AccountStateManager(std::shared_ptr<Services::Core::OrvalisServiceCore> core,
                      std::shared_ptr<CoreKit::Config::GameConfig> config);

  /// The one in use, which the bootstrap sets. Throws `InvalidOperationError` before that.
  static AccountStateManager& Instance();
  static bool HasInstance();
  static void SetInstance(std::shared_ptr<AccountStateManager> manager);

  // None of these is null.
  const std::shared_ptr<Services::Core::OrvalisServiceCore> Core;
  const std::shared_ptr<CoreKit::Config::GameConfig> Config;
  const std::shared_ptr<SdkState> State = std::make_shared<SdkState>();
  APIsClient Client;
  const SdkEvents Events{};

  bool HasLoggedIn() const { return State->Status == LoginStatus::LoggedIn; }

  /// Signs the reply's user in and stores the session. A reply without a session token, a user or a player, or with a
  /// token that no header can carry, throws `FormatError` and changes nothing. The session stored before is forgotten
  /// first, as by a sign-out, so that no later run restores it. If only the storing fails, that is logged and the login
  /// lasts for this run.
  void Login(const UserAuthService::LoginReply& reply, const GrantInfo& grantInfo);
  void Login(UniversalSdkType loginBy, const UserAuthService::LoginReply& reply) { Login(reply, {loginBy}); }

  /// Forgets the user and the session, also on the disk, and raises the logout event. The server is not told.
  void Logout();
  /// The same without the event.
  void ExternalLogout();

  /// One attempt at renewing the cached session, for its own kind unless one is given. False without a request if there
  /// is no such session; any other failure is false too, and raises the renewal event with the server's own code.
  Observable<bool> Renew(std::optional<UniversalSdkType> loginType = {});

  // What the distribution allows.
  bool AcceptLoginType(UniversalSdkType type) const;
  bool AcceptRegisterType(UniversalSdkType type) const;
  /// Whether it has no password login at all.
  bool OnlyLoginByOAuth() const;

  /// `Email`, `Phone` or `Unknown`.
  static UniversalSdkType MatchAccountTypeByAccount(std::string_view account);

  // For the module's own flows.

  /// Changes with every login and logout. A reply to a request of an earlier epoch is about a session that is over, and
  /// must change nothing.
  std::uint64_t SessionEpoch() const { return sessionEpoch_; }

  /// The stored session, if it has a token. A damaged entry counts as none.
  std::optional<Session> CachedSession() const;
  /// Whether that session came from this kind of login. Phone and e-mail count as one kind.
  bool CanRenew(UniversalSdkType loginType) const;
  /// The next run starts without a session. This run keeps its own.
  void ForgetCachedSession();

  /// Asks for the session's profile. Fails with `TimeoutError` after `kProfileTimeout`.
  Task<UserAuthService::LoginReply> FetchProfile() const;
  /// Signs the reply's user in on the present session and raises both events. Throws as `User::From` does.
  void CompleteRenewal(UniversalSdkType loginType, const UserAuthService::LoginReply& reply);
  void ReportFailedRenewal(std::exception_ptr cause, std::int32_t code = 0, std::string message = {}) const;

 private:
  void SetUpLoginView();
  void RestoreSession();
  bool HasGrant(std::string_view type) const;

  std::uint64_t sessionEpoch_ = 0;
};

}  // namespace Orvalis::Services::Accounts::Sdk
