#include "sample/game/real_name.h"

#include <exception>
#include <memory>

#include "orvalis/base/async/timer.h"
#include "orvalis/common/config/common_wrapper.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/net/base/base_api.h"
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

/// Strict rules trust the login server's time over the device's clock.
Task<RealName::ServerTime> AskTheLoginServer() {
  auto& api = Base::BaseApi::Instance();
  if (!co_await api.Init(Base::BaseApi::ServerType::login)) co_return RealName::ServerTime{DateTime::Now(), 1};
  const Base::TimeResult answer = co_await api.GetNetTimeByLoginSvr();
  co_return answer.Success ? RealName::ServerTime{answer.NetTime, 0} : RealName::ServerTime{DateTime::Now(), 2};
}

/// A server time that arrives holds the module's clock until the next one, so the game asks again every ten minutes
/// for as long as it runs.
Task<> RefreshTheServerTime() {
  for (;;) {
    co_await Delay(TimeSpan::FromMinutes(10));
    try {
      co_await EasyRealNameAgent::GetServerTime("AutoRefresh");
    } catch (const std::exception& error) {
      Log::LogHelper::Instance().LogError(std::string("The server time could not be refreshed: ") + error.what());
    }
  }
}

}  // namespace

void StartRealName() {
  using RealName::Example::RealNameProgram;
  if (RealNameProgram::IsInit()) return;
  Common::CommonWrapper::SetWrapper(std::make_shared<HostCommon::Wrapper::HostCommonWrapper>(), true);
  RealName::RealNameWrapper::SetWrapper(std::make_shared<RealName::Example::HostRealNameWrapper>(), true);
  RealName::RealNameStateManager::Instance().SetCanPurchaseFunc(&AskTheModule);
  EasyRealNameAgent::GetServerTimeFix() += &AskTheLoginServer;
  RefreshTheServerTime().Forget();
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
