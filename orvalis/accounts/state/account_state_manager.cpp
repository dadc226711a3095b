#include "orvalis/accounts/state/account_state_manager.h"

#include <algorithm>
#include <stop_token>
#include <utility>

#include "orvalis/account_clients/user/user_auth_client.h"
#include "orvalis/account_clients/user/user_profile_client.h"
#include "orvalis/accounts/internal/account_log.h"
#include "orvalis/accounts/state/results.h"
#include "orvalis/accounts/state/state_cache.h"
#include "orvalis/base/async/combine.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/time/clock.h"
#include "orvalis/common/input/regex_util.h"
#include "orvalis/common/results/api_exception.h"
#include "orvalis/common/storage/data_helper.h"

namespace Orvalis::Services::Accounts::Sdk {
namespace {

using Core::Errors::ApiException;
using CoreKit::Config::GameConfig;
using CoreKit::Config::PasswordAuthAccountType;
using CoreKit::Config::PasswordAuthGrantType;
using UserAuthService::LoginReply;

std::shared_ptr<AccountStateManager>& ManagerInUse() {
  struct Slot {
    std::shared_ptr<AccountStateManager> Manager;
  };
  return Runtime::Current().Slot<Slot>().Manager;
}

template <class T>
std::shared_ptr<T> NotNull(std::shared_ptr<T> value) {
  if (!value) throw ArgumentError("The account module needs a service core and a game configuration.");
  return value;
}

bool IsPasswordKind(UniversalSdkType type) {
  return type == UniversalSdkType::Phone || type == UniversalSdkType::Email;
}

bool Covers(PasswordAuthAccountType allowed, UniversalSdkType type) {
  return allowed == PasswordAuthAccountType::PhoneAndEmail ||
         allowed == (type == UniversalSdkType::Email ? PasswordAuthAccountType::Email : PasswordAuthAccountType::Phone);
}

std::shared_ptr<PasswordAuthGrantType> PasswordGrantOf(const GameConfig& config) {
  return CoreKit::Config::GrantTypesExtension::GetPasswordAuth(config.Distro.GrantTypes);
}

PasswordAuthAccountType RegisterTypeOf(const PasswordAuthGrantType& grant) {
  return grant.AllowRegister.value_or(CoreKit::Config::AllowRegister()).AccountType;
}

// A full disk must not turn a login into a failure: the player plays on, though the session may not outlast the run.
void Persist(const auto& change) {
  try {
    change();
    Core::Libs::DataHelper::Instance().Save();
  } catch (const Error&) {
    AccountLog::Error("The account state could not be stored: {0}", std::current_exception());
  }
}

bool IsClientTimeout(const std::exception_ptr& error) {
  const auto* failure = ErrorAs<ApiException>(error);
  return failure && failure->Result().Is(Core::Errors::CommonErrorCodes::NETWORK_TIMEOUT);
}

Task<LoginReply> FetchProfileInTime(std::shared_ptr<UserAuthService::UserProfileClient> client,
                                    UserAuthService::GetUserProfileWhereInput query) {
  constexpr TimeSpan kLimit = AccountStateManager::kProfileTimeout;
  const Clock& clock = Runtime::Current().GetClock();
  const TimeSpan deadline = clock.Elapsed() + kLimit;
  std::stop_source request;

  const Task<LoginReply> reply = client->GetUserProfileAsync(std::move(query), request.get_token());
  const bool finished = co_await FinishesWithin(reply, kLimit).Anywhere();
  // The shared client gives up at the same moment, with a code that would call for another attempt.
  if (!finished || (IsClientTimeout(reply.Failure()) && clock.Elapsed() >= deadline)) {
    request.request_stop();
    throw TimeoutError();
  }
  co_return co_await reply;
}

Task<bool> RenewOnce(std::shared_ptr<AccountStateManager> manager, std::optional<UniversalSdkType> wanted) {
  const UniversalSdkType loginType = wanted ? *wanted : manager->CachedSession().value_or(Session()).LoginBy;
  if (!manager->CanRenew(loginType)) co_return false;

  const std::uint64_t epoch = manager->SessionEpoch();
  std::exception_ptr failure;
  try {
    const LoginReply reply = co_await manager->FetchProfile().ResumeOn(Context::Main);
    if (manager->SessionEpoch() != epoch) co_return false;
    manager->CompleteRenewal(loginType, reply);
    co_return true;
  } catch (...) {
    failure = std::current_exception();
  }
  if (manager->SessionEpoch() != epoch) co_return false;

  if (const auto* refusal = ErrorAs<ApiException>(failure)) {
    const Core::Errors::ErrorResponse& body = refusal->Result();
    if (body.Is(LoginErrorCode::PlayerHasBeenBanned))
      manager->State->User.MarkBanned(body.Errordetails.value_or(Core::ErrorDetails()));
    manager->ReportFailedRenewal(failure, body.Error, body.Msg.value_or(""));
  } else {
    AccountLog::Exception(failure);
    manager->ReportFailedRenewal(failure);
  }
  co_return false;
}

}  // namespace

APIsClient::APIsClient(std::shared_ptr<Services::Core::OrvalisServiceCore> core) : Core(NotNull(std::move(core))) {
  const std::shared_ptr<http::Client> shared = Client().Client().AsHttpClient();
  const std::string baseUrl = shared->BaseAddress() ? shared->BaseAddress()->ToString() : "";
  UserAuth = std::make_shared<UserAuthService::UserAuthClient>(baseUrl, shared);
  UserProfile = std::make_shared<UserAuthService::UserProfileClient>(baseUrl, shared);
}

// Starting.

AccountStateManager::AccountStateManager(std::shared_ptr<Services::Core::OrvalisServiceCore> core,
                                         std::shared_ptr<GameConfig> config)
    : Core(std::move(core)), Config(NotNull(std::move(config))), Client(Core) {
  SetUpLoginView();
  State->UniqueId = Core->Context().UniqueId();
  RestoreSession();
  AccountLog::Info("AccountStateManager initialized");
}

AccountStateManager& AccountStateManager::Instance() {
  if (!HasInstance()) throw InvalidOperationError("The account SDK has not been bootstrapped.");
  return *ManagerInUse();
}

bool AccountStateManager::HasInstance() { return ManagerInUse() != nullptr; }

void AccountStateManager::SetInstance(std::shared_ptr<AccountStateManager> manager) {
  ManagerInUse() = std::move(manager);
}

void AccountStateManager::SetUpLoginView() {
  const auto grant = PasswordGrantOf(*Config);
  if (!grant) return;
  const bool emailOnly = grant->AllowLogin == PasswordAuthAccountType::Email;
  const bool registersByPhone = RegisterTypeOf(*grant) == PasswordAuthAccountType::Phone;
  State->View = {.LoginPlaneType = emailOnly ? LoginPlaneType::EmailOnly : LoginPlaneType::PhoneOrEmail,
                 .RegisterPlaneType = registersByPhone ? RegisterPlaneType::Phone : RegisterPlaneType::Email,
                 .Closable = !grant->ForceLogin};
}

void AccountStateManager::RestoreSession() {
  const std::optional<Session> session = CachedSession();
  if (!session) return;
  try {
    Core->Context().SetToken(session->Token);
    State->Session = *session;
  } catch (const FormatError&) {
    ForgetCachedSession();
  }
}

// Logging in and out.

void AccountStateManager::Login(const LoginReply& reply, const GrantInfo& grantInfo) {
  AccountLog::Info("call AccountStateManager.Login reply.NativeUser is null: {0}", !reply.NativeUser);
  Session session = Session::From(reply.Session.value_or(UserAuthService::SessionInfoLite()));
  if (session.Token.empty()) throw FormatError("The login reply lacks its session's token.");
  User user = User::From(reply);
  session.LoginBy = grantInfo.LoginBy;
  Core->Context().SetToken(session.Token);

  // Nothing can fail from here on. The session stored before, another player's after a switch of users, goes as at a
  // sign-out: only written over, it would stay for the next start where the full disk refuses the save of this one,
  // and even a save that goes through would keep it in the preferences' copy of the save before.
  if (Cache::HasSdkStateCache(Core->Cache())) ForgetCachedSession();
  ++sessionEpoch_;
  State->Status = LoginStatus::LoggedIn;
  State->CurrentLoginType = grantInfo.LoginBy;
  State->User = std::move(user);
  State->Session = std::move(session);
  Persist([&] { Cache::SaveSdkStateCache(Core->Cache(), {State->User, State->Session}); });
}

void AccountStateManager::Logout() {
  ExternalLogout();
  SdkEvents::OnLogoutAction(true);
}

void AccountStateManager::ExternalLogout() {
  ++sessionEpoch_;
  State->Status = LoginStatus::UnLogin;
  State->User = {};
  State->Session = {};
  Core->Context().SetToken("");
  ForgetCachedSession();
}

// The cached session.

std::optional<Session> AccountStateManager::CachedSession() const {
  std::optional<SdkStateCache> cached = Cache::GetSdkStateCache(Core->Cache());
  if (cached && !cached->Session.Token.empty()) return std::move(cached->Session);
  return std::nullopt;
}

bool AccountStateManager::CanRenew(UniversalSdkType loginType) const {
  const std::optional<Session> session = CachedSession();
  return session && (session->LoginBy == loginType || (IsPasswordKind(session->LoginBy) && IsPasswordKind(loginType)));
}

void AccountStateManager::ForgetCachedSession() {
  // The clearing holds on a full disk too, so the logout is told in any case; it fails only on a disk that takes no
  // write at all.
  try {
    Cache::ClearSdkStateCache(Core->Cache());
  } catch (const Error&) {
    AccountLog::Error("The stored session could not be forgotten: {0}", std::current_exception());
  }
}

Observable<bool> AccountStateManager::Renew(std::optional<UniversalSdkType> loginType) {
  return Observable<bool>::FromTask([self = shared_from_this(), loginType] { return RenewOnce(self, loginType); });
}

Task<LoginReply> AccountStateManager::FetchProfile() const {
  return FetchProfileInTime(Client.UserProfile, {Config->GetAllGrantTypeKey()});
}

void AccountStateManager::CompleteRenewal(UniversalSdkType loginType, const LoginReply& reply) {
  State->User = User::From(reply);
  State->Status = LoginStatus::LoggedIn;
  // Before the events, since a handler that logs out finds its agent by this.
  State->CurrentLoginType = loginType;
  const auto renewed = AccountGenericResult::Ok({.SdkType = State->Session.LoginBy, .IsRenew = true});
  SdkEvents::OnRenewResultAction(renewed);
  SdkEvents::OnLoginResultAction(renewed);
}

void AccountStateManager::ReportFailedRenewal(std::exception_ptr cause, std::int32_t code, std::string message) const {
  SdkEvents::OnRenewResultAction(AccountGenericResult::Err(
      {.Error = {.SdkType = State->Session.LoginBy, .IsRenew = true, .ErrCode = code, .ErrMsg = std::move(message)},
       .Exception = std::move(cause)}));
}

// What the distribution allows.

bool AccountStateManager::HasGrant(std::string_view type) const {
  const auto& grants = Config->Distro.GrantTypes;
  return grants && std::ranges::any_of(*grants, [&](const auto& grant) { return grant && grant->Type == type; });
}

bool AccountStateManager::AcceptLoginType(UniversalSdkType type) const {
  if (!IsPasswordKind(type)) return HasGrant(EnumName(type));
  const auto grant = PasswordGrantOf(*Config);
  return grant && Covers(grant->AllowLogin, type);
}

bool AccountStateManager::AcceptRegisterType(UniversalSdkType type) const {
  if (!IsPasswordKind(type)) return HasGrant(EnumName(type));
  const auto grant = PasswordGrantOf(*Config);
  return grant && Covers(RegisterTypeOf(*grant), type);
}

bool AccountStateManager::OnlyLoginByOAuth() const { return !HasGrant(PasswordAuthGrantType::kType); }

UniversalSdkType AccountStateManager::MatchAccountTypeByAccount(std::string_view account) {
  if (Utils::RegexUtil::IsEmail(account)) return UniversalSdkType::Email;
  return Utils::RegexUtil::IsPhoneNumber(account) ? UniversalSdkType::Phone : UniversalSdkType::Unknown;
}

}  // namespace Orvalis::Services::Accounts::Sdk
