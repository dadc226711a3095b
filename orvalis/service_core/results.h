#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/base/text/guid.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/common/results/failure.h"
#include "orvalis/common/results/result.h"
#include "orvalis/service_clients/startup/announcement_client.h"

// What the service core's server operations yield.
namespace Orvalis::Services::Core {

// `NetworkNotReachable` is never produced: a missing network is a failed request like any other.
ORVALIS_ENUM(GetUtcDateTimeErrorKind, std::int32_t, InternalError = 1, NetworkNotReachable = 2,
             JsonSerializationError = 3, UnknownError = 4);
ORVALIS_ENUM(FetchAnnouncementsErrorKind, std::int32_t, InternalError = 1, NetworkNotReachable = 2,
             JsonSerializationError = 3, UnknownError = 4);
ORVALIS_ENUM(FetchConfigurationsErrorKind, std::int32_t, InternalError = 1, NetworkNotReachable = 2,
             JsonSerializationError = 3, UnknownError = 4);

using GetUtcDateTimeResult = Result<DateTimeOffset, Failure<GetUtcDateTimeErrorKind>>;
using FetchAnnouncementsResult =
    Result<std::vector<Announcement::V1::AnnouncementOpenAPIModel>, Failure<FetchAnnouncementsErrorKind>>;
template <class T>
using FetchConfigurationsResult = Result<T, Failure<FetchConfigurationsErrorKind>>;

/// A redeemed gift.
struct ORVALIS_API GiftInfo {
  Orvalis::Guid Guid{};
  /// The reward, in the game's own terms.
  std::string PayLoad;
};

struct ORVALIS_API ExchangeGiftCodeError {
  /// Also for a gift without content.
  static constexpr std::int32_t kUnknown = 300;
  /// No secure connection came about.
  static constexpr std::int32_t kCertificate = 510;

  std::string Message;
  /// One of the two above, a `GiftCode::V1::ErrorCode` or one of the `CommonErrorCodes`.
  std::int32_t StatusCode = 0;
};

using ExchangeGiftCodeResult = Result<GiftInfo, ExchangeGiftCodeError>;

/// Whom the backend lets into this distribution at present, and what to tell the others.
struct ORVALIS_API DistroSetting {
  bool AllowLogin = true;
  std::optional<std::string> LoginDenyMessage{};
  bool AllowNewPlayer = true;
  std::optional<std::string> NewPlayerDenyMessage{};

  bool operator==(const DistroSetting&) const = default;

  static constexpr auto kFields =
      std::tuple{json::Field("allowLogin", &DistroSetting::AllowLogin).NoNull(),
                 json::Field("loginDenyMessage", &DistroSetting::LoginDenyMessage).NoNull(),
                 json::Field("allowNewPlayer", &DistroSetting::AllowNewPlayer).NoNull(),
                 json::Field("newPlayerDenyMessage", &DistroSetting::NewPlayerDenyMessage).NoNull()};
};

}  // namespace Orvalis::Services::Core
