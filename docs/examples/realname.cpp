// Real-name checks: a verification, and the limits that follow from it.
#include "docs/examples/realname.h"

#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/agent/real_name_ui_util.h"

namespace Orvalis::examples {

using RealName::EasyRealNameAgent;
using RealName::Config::IdentifyType;

// [hooks]
/// The logic asks for windows through hooks; the game's views answer them.
void ShowRealNameWindowWhenAsked(std::function<void()> openWindow) {
  RealName::RealNameUiUtil::ShowRealNameWindowEvent() += [openWindow](std::string /*from*/) { openWindow(); };
}
// [/hooks]

// [verify]
/// What the player typed into the real-name window. A minor is first shown the limits in a dialog.
Task<RealName::RealNameResult> SubmitIdentity(std::string name, std::string idCardNumber) {
  return EasyRealNameAgent::VerifyRealNameInfo(std::move(name), std::move(idCardNumber), IdentifyType::IdCard);
}
// [/verify]

// [limits]
/// Whether a round may begin now, and how long the player may stay.
std::optional<std::int64_t> SecondsToPlay() {
  const auto verdict = EasyRealNameAgent::CanPlay();
  if (!verdict.Allowed) return std::nullopt;  // verdict.Message says why, in the player's language.
  return verdict.RemainSeconds;
}

/// Whether the player may pay `amount` now; without `showWindow`, a refusal opens nothing.
bool MayPay(float amount) { return EasyRealNameAgent::CanPurchase(amount, false).Allowed; }
// [/limits]

}  // namespace Orvalis::examples
