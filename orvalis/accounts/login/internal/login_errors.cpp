#include "orvalis/accounts/login/internal/login_errors.h"

#include <utility>

#include "orvalis/accounts/ui_hooks/notices.h"
#include "orvalis/base/json/json.h"
#include "orvalis/common/localization/account_localization.h"
#include "orvalis/common/results/error_response.h"

namespace Orvalis::Services::Accounts {
namespace {

using enum LoginErrorCode;

constexpr Phrase kNoSuchAccount{"cloudsave/not_fount_account", "该账号未注册，请注册后重新登录"};
constexpr Phrase kWrongCredentials{"cloudsave/password_err", "账号或密码错误"};
constexpr Phrase kKindNotOffered{"cloudsave/config_not_support_loginType", "暂时不支持此账号类型进行登录"};
constexpr Phrase kNoBetaAccess{"account/beta_access_not_available", "该账号无测试资格"};
constexpr Phrase kBetaOver{"account/beta_access_expired", "测试已结束"};
constexpr Phrase kBetaNotStarted{"account/beta_access_not_started", "游戏暂未开启"};
constexpr Phrase kServicesClosed{"account/services_closed", "服务已停止"};

std::string TextOf(LegacyErrCode code) { return Localize::Localization::Instance().GetErrorCodeLocalization(code); }

}  // namespace

std::string LoginErrorCodeExtension::Localize(LoginErrorCode code) {
  switch (code) {
    case UserNotExists:
      return kNoSuchAccount.Text();
    case InvalidArgument:
    case Unauthenticated:
      return kWrongCredentials.Text();
    case PlayerHasBeenBanned:
      return TextOf(LegacyErrCode::Account_forbidden);
    case NetworkUnavailable:
      return TextOf(LegacyErrCode::ConnectError);
    case LoginAttemptThrottled:
      return TextOf(LegacyErrCode::Operate_too_often);
    case PlayerBetaAccessNotAvailable:
      return kNoBetaAccess.Text();
    case PlayerBetaAccessExpired:
      return kBetaOver.Text();
    case PlayerBetaAccessNotStarted:
      return kBetaNotStarted.Text();
    case CloseServices:
      return kServicesClosed.Text();
    case InternalError:
      return TextOf(LegacyErrCode::Net_err_try_again);
    default:
      return TextOf(LegacyErrCode::Unknow_error);
  }
}

LoginErrorCode LoginErrorCodeExtension::FromServerCode(std::int32_t serverCode) {
  using enum Core::Errors::CommonErrorCodes;
  switch (static_cast<Core::Errors::CommonErrorCodes>(serverCode)) {
    case SUCCESS:
    case NOT_FOUND:
      return UserNotExists;
    case INVALID_INPUT:
      return InvalidArgument;
    case TEMPORARY_UNAVAILABLE:
      return ServiceUnavailable;
    case CLOSED:
      return CloseServices;
    case NETWORK_UNREACHABLE:
    case NETWORK_UNTRUSTED:
      return NetworkUnavailable;
    case NETWORK_TIMEOUT:
      return Timeout;
    case INTERNAL_ERROR:
      return InternalError;
    default:
      break;
  }
  switch (const auto same = static_cast<LoginErrorCode>(serverCode)) {
    case InvalidArgument:
    case Unauthenticated:
    case PlayerHasBeenBanned:
    case PlayerBetaAccessNotAvailable:
    case PlayerBetaAccessExpired:
    case PlayerBetaAccessNotStarted:
    case CloseServices:
    case DistroLoginNotAllowed:
    case DistroNewPlayerNotAllowed:
    case AccountDeactivating:
    case InternalError:
      return same;
    default:
      return UnExpectError;
  }
}

LoginFailure OfflineFailure() {
  return {.Error = NetworkUnavailable, .Description = LoginErrorCodeExtension::Localize(NetworkUnavailable)};
}

LoginFailure UnsupportedKindFailure() { return {.Error = InvalidArgument, .Description = kKindNotOffered.Text()}; }

LoginFailure UnexpectedFailure(std::exception_ptr cause) {
  return {.Error = UnExpectError,
          .Description = LoginErrorCodeExtension::Localize(InternalError),
          .Exception = std::move(cause)};
}

GatewayException GatewayException::FromJson(std::string_view text) {
  std::optional<GatewayException> body = json::Read<GatewayException>(text);
  if (!body) throw json::ShapeError("The gateway's error body is empty.");
  return *std::move(body);
}

std::optional<GatewayException> GatewayException::TryParse(std::string_view text) {
  try {
    return FromJson(text);
  } catch (const json::Error&) {
    return std::nullopt;
  }
}

}  // namespace Orvalis::Services::Accounts
