#pragma once

#include <cstdint>

#include "orvalis/base/text/enum.h"

namespace Orvalis::Services::UserAuthService {

/// The account service's own kinds of login. From 18 on the numbers are not those of `UniversalSdkType`, so never
/// convert one into the other.
ORVALIS_ENUM(LoginType, std::int32_t, Unknown = 0, AccountName = 1, Phone = 2, Email = 3, Carrier = 4, Sms = 5,
             HuLuXia = 6, Google = 8, AppleGameCenter = 9, Steam = 10, Guest = 11, Apple = 12, Bilibili = 13,
             ShangYou = 14, FourThreeNineNine = 15, GooglePlay = 16, TapTap = 17, LianYun233 = 18, XiaoMi = 19,
             HeZi4399 = 20, Uc = 21, Game7723 = 22, ByteDance = 23, KuaiShou = 24, BaiDu = 25);

/// The way a verification code reaches the player.
ORVALIS_ENUM(VerificationKind, std::int32_t, Email = 1, Phone = 2);

// The rest are values of `ErrorResponse::Error`. Each operation counts in its own way, and small numbers overlap with
// `CommonErrorCodes`.

/// Of the logins and of reading the profile.
ORVALIS_ENUM(LoginErrorKind, std::int32_t, UserNotExists = 0, Ok = 200, InvalidArgument = 10000,
             Unauthenticated = 10001, FunctionNotFound = 10002, UnExpectError = 10003, PlayerHasBeenBanned = 10004,
             NetworkUnavailable = 10005, Timeout = 10006, AlreadyExists = 10007, NativeClientError = 10008,
             LoginAttemptThrottled = 10009, AccountDeactivating = 10018);

ORVALIS_ENUM(RegisterErrorCode, std::int32_t, UserAlreadyExists = 1, InvalidArgument = 2, UnExpectError = 3);

ORVALIS_ENUM(ResetPasswordErrCode, std::int32_t, UserNotExists = 1, InvalidArgument = 2, Unauthenticated = 3,
             UnExpectError = 4);

ORVALIS_ENUM(SendVerificationCodeErrorCode, std::int32_t, SendNotificationFailed = 0, InvalidArgument = 1,
             UnExpectError = 2);

ORVALIS_ENUM(ValidateVerificationCodeErrorCode, std::int32_t, SendNotificationFailed = 0, InvalidArgument = 1,
             UnExpectError = 2);

ORVALIS_ENUM(UpdatePasswordAuthInfoErrorKind, std::int32_t, None = 0, MissingVerificationCode = 1, MissingPassword = 2,
             InvalidAccountType = 3, VerificationCodeNotValid = 4, ValidateFailedPasswordNotCorrect = 5,
             ValidateFailedEmailAlreadyValidated = 6, ValidateFailedAlreadySet = 7,
             ValidateFailedAccountAlreadyTaken = 8, UnExpectError = 9);

/// Of the three operations that bind.
ORVALIS_ENUM(BindErrorKind, std::int32_t, AlreadyExists = 0, NotFound = 1, Unauthenticated = 2, InvalidArgument = 3,
             UnExpected = 4);

/// Of the three operations that inspect. `NativeClientError` is set locally, when the channel's sign-in fails.
ORVALIS_ENUM(InspectErrorKind, std::int32_t, InvalidArgument = 0, InternalError = 1, UnExpected = 2,
             NativeClientError = 3);

}  // namespace Orvalis::Services::UserAuthService
