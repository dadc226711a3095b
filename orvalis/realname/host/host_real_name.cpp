#include "orvalis/realname/host/host_real_name.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/time/clock.h"
#include "orvalis/common/agents/common_agent.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/host/internal/game_wrappers.h"
#include "orvalis/realname/rules/real_name_config_manager.h"

namespace Orvalis::RealName {
namespace {

struct HostEvents {
  Event<void()> BeforeCommonAgentInit;
  Event<void()> AfterCommonAgentInit;
  Event<void()> BeforeRealNameAgentInit;
  Event<void()> AfterRealNameAgentInit;
  Event<void()> OnUpdate;
  Event<void()> OnFixUpdate;
};

HostEvents& Events() { return Runtime::Current().Slot<HostEvents>(); }

void Raise(const Event<void()>& event) {
  if (event.HasHandlers()) event.Raise();
}

constexpr TimeSpan kStartDebounce = TimeSpan::FromMilliseconds(500);

}  // namespace

Event<void()>& HostRealName::BeforeCommonAgentInit() { return Events().BeforeCommonAgentInit; }
Event<void()>& HostRealName::AfterCommonAgentInit() { return Events().AfterCommonAgentInit; }
Event<void()>& HostRealName::BeforeRealNameAgentInit() { return Events().BeforeRealNameAgentInit; }
Event<void()>& HostRealName::AfterRealNameAgentInit() { return Events().AfterRealNameAgentInit; }
Event<void()>& HostRealName::OnUpdateEvent() { return Events().OnUpdate; }
Event<void()>& HostRealName::OnFixUpdate() { return Events().OnFixUpdate; }

void HostRealName::Init() {
  if (isInit_) return;
  RequireGameWrappers("HostRealName::Init");
  isInit_ = true;
  Raise(BeforeCommonAgentInit());
  HostCommon::CommonAgent::Init();
  Config::RealNameConfig::SetConfig(Config::RealNameConfigManager::RealNameConfig(), true);
  Raise(AfterCommonAgentInit());
}

void HostRealName::OnStart() { StartAgent(); }

void HostRealName::OnFocus(bool focused) {
  if (focused && !EasyRealNameAgent::IsInit()) StartAgent();
}

void HostRealName::StartAgent() {
  const DateTime now = DateTime::Now();
  if (now - initDateTime_ <= kStartDebounce) return;
  initDateTime_ = now;
  Raise(BeforeRealNameAgentInit());
  // The agent runs on by itself; its start-up never fails.
  EasyRealNameAgent::Start().Forget();
  Raise(AfterRealNameAgentInit());
}

void HostRealName::OnUpdate() {
  // Real time, which the game's time scale neither slows nor stops.
  const double now = Runtime::Current().GetClock().Elapsed().TotalSeconds();
  if (now - time_ <= RefleshRealNameLogicInterval) return;
  time_ = now;
  EasyRealNameAgent::Update(static_cast<std::int32_t>(RefleshRealNameLogicInterval));
  Raise(OnUpdateEvent());
}

void HostRealName::OnFixedStep() { Raise(OnFixUpdate()); }

void HostRealName::OnDestroy() { EasyRealNameAgent::Destroy(); }

void HostRealName::OnPause(bool paused) { EasyRealNameAgent::OnApplicationPause(paused); }

}  // namespace Orvalis::RealName
