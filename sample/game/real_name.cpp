#include "sample/game/real_name.h"

#include <memory>

#include "orvalis/common/config/common_wrapper.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/example/host_real_name_wrapper.h"
#include "orvalis/realname/example/real_name_program.h"
#include "orvalis/realname/host/real_name_state_manager.h"
#include "orvalis/realname/host_common/host_common_wrapper.h"

namespace Orvalis::sample {
namespace {

using RealName::CheckCanPurchase;
using RealName::EasyRealNameAgent;

/// The payment side knows only the gate; this answers it with the module's spending check, which shows the tip of a
/// refusal itself.
Observable<CheckCanPurchase> AskTheModule(double price) {
  const auto verdict = EasyRealNameAgent::CanPurchase(static_cast<float>(price), true);
  if (verdict.Allowed) return Observable<CheckCanPurchase>::Just(CheckCanPurchase::Ok({0, verdict.Remain}));
  return Observable<CheckCanPurchase>::Just(CheckCanPurchase::Err({1, verdict.Message, verdict.Message}));
}

}  // namespace

void StartRealName() {
  using RealName::Example::RealNameProgram;
  if (RealNameProgram::IsInit()) return;
  Common::CommonWrapper::SetWrapper(std::make_shared<HostCommon::Wrapper::HostCommonWrapper>(), true);
  RealName::RealNameWrapper::SetWrapper(std::make_shared<RealName::Example::HostRealNameWrapper>(), true);
  RealName::RealNameStateManager::Instance().SetCanPurchaseFunc(&AskTheModule);
  RealNameProgram::Instance().Init();
}

Task<bool> Buy(double price) {
  const CheckCanPurchase answer = co_await RealName::RealNameStateManager::Instance().CanPurchase(price);
  if (!answer.IsOk()) co_return false;
  // The store would take the payment here; the module counts what was spent.
  EasyRealNameAgent::AddPurchase(static_cast<float>(price));
  co_return true;
}

}  // namespace Orvalis::sample
