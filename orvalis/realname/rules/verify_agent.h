#pragma once

#include <memory>
#include <string>

#include "orvalis/base/async/task.h"
#include "orvalis/net/base/error_callback.h"
#include "orvalis/realname/records/account_id.h"
#include "orvalis/realname/texts.h"

namespace Orvalis::RealName::PlayerData {
class PlayerBirthNameData;
}

namespace Orvalis::RealName::RealNameVerifyStrategy {

/// What the strategies need of the real-name agent, which installs itself when it starts.
class IVerifyAgent {
 public:
  virtual ~IVerifyAgent() = default;

  /// Has the SDK server check an identity card, and fills `data` with its answer.
  virtual Task<RealNameResult> SetOrvalisRealNameInfo(std::string name, std::string personId,
                                                      Sundry::AccountFrom accountFrom, std::string accountIdOrDeviceId,
                                                      std::shared_ptr<PlayerData::PlayerBirthNameData> data,
                                                      bool isForce, Net::ErrorCallback expCallback) = 0;
  /// Lets the older person's birth date win between the account's and the device's records.
  virtual void SolveCopy() = 0;

  /// Throws `InvalidOperationError` while none is installed.
  static std::shared_ptr<IVerifyAgent> Current();
  static void Install(std::shared_ptr<IVerifyAgent> agent);
};

}  // namespace Orvalis::RealName::RealNameVerifyStrategy
