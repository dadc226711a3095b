#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/common/hub/singleton.h"
#include "orvalis/common/localization/err.h"
#include "orvalis/net/base/base_api.h"
#include "orvalis/net/base/error_callback.h"

namespace Orvalis::RealName {

/// The server's answer to a new identity. Without `Success` the birth time is the least value and the name empty; a
/// call that came to nothing leaves every field zero, with the code `ConnectError`.
struct ORVALIS_API SetRealNameResult {
  Net::Err Code = Net::Err::ConnectError;
  std::int64_t BirthUnix = 0;
  std::uint8_t RemainModifyTimes = 0;
  std::uint32_t Hash = 0;
  /// "***" on `Success`: the server's copy of the name is never kept.
  std::string Name;
};

struct ORVALIS_API GetRealNameResult : SetRealNameResult {
  bool Pending = false;
};

struct ORVALIS_API CopyRealNameResult {
  Net::Err Code = Net::Err::ConnectError;
  std::int64_t BirthUnix = 0;
  std::uint8_t RemainModifyTimes = 0;
  std::string Name;
};

/// A day's play as the server counts it. (-1, -1, 0) for a refusal, (0, 0, 0) when no reply came.
struct ORVALIS_API PlayedTimeResult {
  std::int32_t DayIndex = 0;
  std::int32_t PlayedSeconds = 0;
  float Spending = 0;
};

/// The real-name operations of the SDK server, which `BaseApi` must know by then. Stateless.
///
/// `trySendCount` is the number of attempts, 500 ms apart; only a missing reply or a failure spends one. After the
/// last, `expCallback` gets the last failure and the result is the empty one. Tasks may complete on a pool thread when
/// awaited with `Anywhere()`; otherwise they resume where they were awaited. No log line holds a name, a document
/// number or a birth time.
///
/// The verification, and the two calls whose replies bring a birth time and the server's copy of the name
/// (`GetRealNameInfo`, `SetRealNameInfoByAccountIdOrDeviceId`), go only over HTTPS: to a server on plain HTTP they send
/// nothing, and after the last attempt `expCallback` gets an error caused by `http::InsecureTransportError`. The
/// heartbeat, the played time and the server's time name only the player, and go either way.
class ORVALIS_API RealNameApi final : public Common::Singleton<RealNameApi> {
 public:
  Task<> HeartBeat(std::string accountIdOrDeviceId, Net::ErrorCallback expCallback = {}, std::int32_t trySendCount = 2);

  /// Sends nothing, and completes at once with `Unknow_error`, when a text or the game name is empty.
  Task<SetRealNameResult> SetRealNameInfo(std::string name, std::string identyNumber, std::string accountIdOrDeviceId,
                                          bool isForce, Net::ErrorCallback expCallback = {},
                                          std::int32_t trySendCount = 2);
  Task<GetRealNameResult> GetRealNameInfo(std::string accountIdOrDeviceId, Net::ErrorCallback expCallback = {},
                                          std::int32_t trySendCount = 2);
  Task<PlayedTimeResult> GetPlayedTime(std::string accountIdOrDeviceId, Net::ErrorCallback expCallback = {},
                                       std::int32_t trySendCount = 2);
  /// `date` is a day index since 2000-01-01; the spending is sent only when above 0.
  Task<> SetPlayedTime(std::string accountIdOrDeviceId, std::int32_t date, std::int32_t playedTime,
                       float purchaseAmount, Net::ErrorCallback expCallback = {}, std::int32_t trySendCount = 2);
  /// Copies the server's record of one player to another.
  Task<CopyRealNameResult> SetRealNameInfoByAccountIdOrDeviceId(std::string fromAccountIdOrDeviceId,
                                                                std::string toAccountIdOrDeviceId,
                                                                Net::ErrorCallback expCallback = {},
                                                                std::int32_t trySendCount = 2);

  /// "timestamp" of the SDK server. A body that is no number fails the task.
  Task<Base::TimeResult> GetNetTimeByLoginSvr(Net::ErrorCallback exp = {}, std::int32_t trySendCount = 2);
  /// The same with two tries, logged; without the server's time it gives the device's.
  Task<Base::TimeResult> GetNetTime();
  /// A GET through the SDK server's agent.
  Task<std::optional<Bytes>> LoginSvrGet(std::string urlkey);

  /// A tag for log lines: empty for an id of digits only, else the decimal `StringHash` of the id.
  static std::string GetAccountIdOrDeviceIdHash(std::string_view accountIdOrDeviceId);

 private:
  friend Singleton;
  RealNameApi() = default;
};

}  // namespace Orvalis::RealName
