#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "orvalis/base/async/task.h"
#include "orvalis/net/base/error_callback.h"
#include "orvalis/realname/records/account_id.h"
#include "orvalis/realname/texts.h"

namespace Orvalis::RealName::PlayerData {
class PlayerBirthNameData;
}

namespace Orvalis::RealName {

/// What the strategies need of the real-name agent, which installs itself when it starts.
class IAgentPort {
 public:
  virtual ~IAgentPort() = default;

  /// Has the SDK server check an identity card, and fills `data` with its answer.
  virtual Task<RealNameResult> SetOrvalisRealNameInfo(std::string name, std::string personId,
                                                      Sundry::AccountFrom accountFrom, std::string accountIdOrDeviceId,
                                                      std::shared_ptr<PlayerData::PlayerBirthNameData> data,
                                                      bool isForce, Net::ErrorCallback expCallback) = 0;
  /// Lets the older person's birth date win between the account's and the device's records.
  virtual void SolveCopy() = 0;
  /// Reports a day's play and the month's spending, whether or not the server gets them.
  virtual Task<> SetPlayedTime(std::int32_t date, std::int32_t playedTime, float purchaseAmount,
                               Net::ErrorCallback expCallback) = 0;

  /// Throws `InvalidOperationError` while none is installed.
  static std::shared_ptr<IAgentPort> Current();
  static void Install(std::shared_ptr<IAgentPort> agent);
};

}  // namespace Orvalis::RealName
