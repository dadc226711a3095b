#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "orvalis/accounts/state/records.h"
#include "orvalis/base/api.h"
#include "orvalis/common/results/failure.h"
#include "orvalis/common/results/result.h"

namespace Orvalis::Services::Accounts {

/// Why a login or renewal failed. `Cancelled` and `InternalError` do have six digits: games and the server rely on it.
ORVALIS_ENUM(LoginErrorCode, std::int32_t, UserNotExists = 0, Ok = 200, InvalidArgument = 10000,
             Unauthenticated = 10001, FunctionNotFound = 10002, UnExpectError = 10003, PlayerHasBeenBanned = 10004,
             NetworkUnavailable = 10005, Timeout = 10006, ServiceUnavailable = 10007, NativeClientError = 10008,
             LoginAttemptThrottled = 10009, PlayerBetaAccessNotAvailable = 10010, PlayerBetaAccessExpired = 10011,
             PlayerBetaAccessNotStarted = 10012, CloseServices = 10013, Cancelled = 100014, InternalError = 100015,
             DistroLoginNotAllowed = 10016, DistroNewPlayerNotAllowed = 10017, AccountDeactivating = 10018);

using LoginFailure = Core::Failure<LoginErrorCode>;
using LoginGenericResult = Core::Result<std::shared_ptr<Sdk::SdkState>, LoginFailure>;

namespace Sdk {

struct ORVALIS_API AccountSuccessResult {
  UniversalSdkType SdkType = UniversalSdkType::Unknown;
  bool IsRenew = false;
};

struct ORVALIS_API AccountFailResult {
  UniversalSdkType SdkType = UniversalSdkType::Unknown;
  bool IsRenew = false;
  /// The server's own code or a `LoginErrorCode`, as each event says; 0 if there is none.
  std::int32_t ErrCode = 0;
  std::string ErrMsg{};
  /// The channel's own code and message.
  std::string OriginErrCode = "0";
  std::string OriginErrMsg{};
  std::string Extra{};
};

/// What the login, renewal and sign-up events carry.
using AccountGenericResult = Core::Result<AccountSuccessResult, Core::Failure<AccountFailResult>>;

}  // namespace Sdk
}  // namespace Orvalis::Services::Accounts
