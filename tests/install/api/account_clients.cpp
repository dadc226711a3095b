// What a game calls of the account service's clients: the identity check, which only the game builds, and the
// operations of the sign-in and profile clients that the account module leaves to it.
#include <memory>
#include <string>
#include <utility>

#include "names.h"
#include "orvalis/account_clients/identity/idcheck_client.h"
#include "orvalis/account_clients/user/enumerations.h"
#include "orvalis/account_clients/user/replies.h"
#include "orvalis/account_clients/user/requests.h"
#include "orvalis/account_clients/user/user_auth_client.h"
#include "orvalis/account_clients/user/user_profile_client.h"

namespace {

// A constructor has no address; a function that would call it makes the link find it, with the class's vtable.
template <class T>
constexpr auto BuildsOnShared = +[](std::string baseUrl, std::shared_ptr<Orvalis::http::Client> httpClient) {
  return std::make_unique<T>(std::move(baseUrl), std::move(httpClient));
};

}  // namespace

int main() {
  using namespace Orvalis;

  // The identity check: identities, sessions, play time and purchases, and the VN group.
  {
    using namespace Idcheck::V1;
    names::Types<IdcheckClient, ValidateStatus, EventType, UserIdentity, ValidateRequest, ValidateResponse,
                 GetIdentityResponse, NotifyUserSessionRequest, SessionHeartBeatRequest, GameTimeReportRequest,
                 GetGameTimeRequest, GetGameTimeResponse, ChangePurchasedAmountRequest, GetPurchasedAmountResponse,
                 VNUserIdentity, ValidateVNRequest, ValidateVNResponse, GetIdentityVNResponse, LoginHistoryVNRequest>();
    names::Names(BuildsOnShared<IdcheckClient>, &IdcheckClient::ValidateAsync, &IdcheckClient::GetIdentityAsync,
                 &IdcheckClient::NotifyUserSessionAsync, &IdcheckClient::SessionHeartBeatAsync,
                 &IdcheckClient::GameTimeReportAsync, &IdcheckClient::GetGameTimeAsync,
                 &IdcheckClient::GetPurchasedAmountAsync, &IdcheckClient::ChangePurchasedAmountAsync,
                 &IdcheckClient::ValidateVNAsync, &IdcheckClient::GetIdentityVNAsync,
                 &IdcheckClient::LoginHistoryVNAsync);
  }

  using namespace Services::UserAuthService;

  // Sign-in by password and by Google Play, and the reply that a login gives.
  names::Types<UserAuthClient, PasswordLogin, GooglePlayLoginArgs, LoginReply, SessionInfoLite, UserProfile, Player,
               NativeUserInfo, LegacyGateway>();
  names::Names(BuildsOnShared<UserAuthClient>, &UserAuthClient::PasswordAsync, &UserAuthClient::GooglePlayLoginAsync,
               &UserAuthClient::GooglePlayAsync);

  // Inspecting and binding a credential, and the profiles that the account's user carries.
  names::Types<UserProfileClient, InspectArgs, BindArgs, InspectResult, GooglePlayProfile, AppleProfile,
               AppleGameCenterProfile, BilibiliProfile, ShangYouProfile, LogoutReply>();
  names::Names(BuildsOnShared<UserProfileClient>, &UserProfileClient::InspectAsync, &UserProfileClient::BindAsync);

  // The account service's kinds and error numbers, as its replies and error bodies carry them.
  names::Types<LoginType, VerificationKind, LoginErrorKind, RegisterErrorCode, ResetPasswordErrCode,
               SendVerificationCodeErrorCode, ValidateVerificationCodeErrorCode, UpdatePasswordAuthInfoErrorKind,
               BindErrorKind, InspectErrorKind>();

  return names::Report("account_clients");
}
