// Real-name checks: the start, a verification, and the limits that follow from it.
#include "docs/examples/realname.h"

#include <memory>

#include "orvalis/common/config/common_wrapper.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/example/host_real_name_wrapper.h"
#include "orvalis/realname/example/real_name_program.h"
#include "orvalis/realname/host_common/host_common_wrapper.h"
#include "orvalis/realname/records/real_name_wrapper.h"

namespace Orvalis::examples {

using RealName::EasyRealNameAgent;
using RealName::Config::IdentifyType;

// [start]
void StartRealName() {
  if (RealName::Example::RealNameProgram::IsInit()) return;  // A second start would replace the wrappers.
  // The device record, which keys the records of a player who has no account yet.
  Common::CommonWrapper::SetWrapper(std::make_shared<HostCommon::Wrapper::HostCommonWrapper>(), true);
  // The game's accounts and channel, as the module reaches them.
  RealName::RealNameWrapper::SetWrapper(std::make_shared<RealName::Example::HostRealNameWrapper>(), true);
  // Registers the views, starts the host component and the rules, and sends the module's windows to the views.
  RealName::Example::RealNameProgram::Instance().Init();
}
// [/start]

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
