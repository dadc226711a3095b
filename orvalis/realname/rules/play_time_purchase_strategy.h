#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/realname/records/player_birth_name_data.h"

namespace Orvalis::RealName::PlayTimePurchaseStrategy {

/// Whether a payment may go through, and what may still be paid this month after it.
struct ORVALIS_API PurchaseVerdict {
  bool Allowed = false;
  std::string Message;
  /// `kNoLimit` when nothing limits the player.
  float Remain = 0;

  static constexpr float kNoLimit = std::numeric_limits<float>::max();
};

/// Whether the player may play now, and how long the current window lasts.
struct ORVALIS_API PlayVerdict {
  bool Allowed = false;
  /// A minor's text has a "{0}" left for the remaining time.
  std::string Message;
  std::int64_t RemainSeconds = 0;

  static constexpr std::int64_t kNoLimit = INT64_MAX;
};

/// The limits for one kind of player. Main thread only; the texts come localized.
class ORVALIS_API IPlayTimePurchaseStrategy {
 public:
  virtual ~IPlayTimePurchaseStrategy() = default;
  virtual PlayerData::PlayerType PlayerType() const = 0;
  virtual PurchaseVerdict CanPurchase(float purchaseValue) = 0;
  /// The zero date-time stands for the module's clock.
  virtual PlayVerdict CanPlay(DateTime now) = 0;
};

class ORVALIS_API AdultStrategy final : public IPlayTimePurchaseStrategy {
 public:
  PlayerData::PlayerType PlayerType() const override { return PlayerData::PlayerType::Adult; }
  PurchaseVerdict CanPurchase(float purchaseValue) override;
  PlayVerdict CanPlay(DateTime now) override;
};

/// A player who is not verified may never pay, and not play while the play limits are on.
class ORVALIS_API VisitorStrategy final : public IPlayTimePurchaseStrategy {
 public:
  PlayerData::PlayerType PlayerType() const override { return PlayerData::PlayerType::Visitor; }
  PurchaseVerdict CanPurchase(float purchaseValue) override;
  PlayVerdict CanPlay(DateTime now) override;

  /// Kept for the game; the module neither reads nor writes it.
  static std::int64_t LastReportPlayTimeUnix();
  static void SetLastReportPlayTimeUnix(std::int64_t seconds);
};

/// Holds minors to the play windows and spending bands of the rules. Asking whether a minor may play also reports the
/// day's play to the server, at most once per the rules' interval.
class ORVALIS_API Children20210901Strategy final : public IPlayTimePurchaseStrategy {
 public:
  PlayerData::PlayerType PlayerType() const override { return PlayerData::PlayerType::Children; }
  PurchaseVerdict CanPurchase(float purchaseValue) override;
  PlayVerdict CanPlay(DateTime now) override;

  /// Whether `now` is inside a play window, and the whole seconds to its end. The last window that fits decides.
  static std::pair<bool, std::int64_t> CanPlayInLimitDayAndHour(DateTime now);

  /// 0 when nothing is stored, and for a stored value that is no time.
  static std::int64_t ChildrenLastReportPlayTimeUnix();
  static void SetChildrenLastReportPlayTimeUnix(std::int64_t seconds);
};

}  // namespace Orvalis::RealName::PlayTimePurchaseStrategy
