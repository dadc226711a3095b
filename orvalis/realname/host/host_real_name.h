#pragma once

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/common/hub/component_singleton.h"

namespace Orvalis::RealName {

/// The engine's side of the real-name module: it starts the common hub and the rules, starts the agent, and ticks it
/// every few seconds of real time. One per application, reached through `Inst()`; call `Init` in the frame that
/// creates it. Main thread only; the events may be subscribed from any thread, and what their handlers throw ends the
/// step that raised them.
class ORVALIS_API HostRealName final : public HostCommon::Util::Singleton<HostRealName> {
 public:
  /// Seconds of real time between two ticks.
  float RefleshRealNameLogicInterval = 5;

  /// Starts the common hub and installs the packaged rules of the channel, once. A failure is not tried again. The game
  /// installs its wrappers first, `Common::CommonWrapper::SetWrapper` and `RealNameWrapper::SetWrapper`; without them
  /// it throws `InvalidOperationError`, naming the calls, and starts nothing.
  void Init();

  static Event<void()>& BeforeCommonAgentInit();
  static Event<void()>& AfterCommonAgentInit();
  static Event<void()>& BeforeRealNameAgentInit();
  static Event<void()>& AfterRealNameAgentInit();
  /// Once per tick of the agent, not per frame. (`OnUpdate` is the component's own frame callback.)
  static Event<void()>& OnUpdateEvent();
  static Event<void()>& OnFixUpdate();

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnPause(bool paused) override;
  void OnFocus(bool focused) override;

 private:
  void OnUpdate() override;
  void OnFixedStep() override;

  /// At most once per half second of the local clock.
  void StartAgent();

  bool isInit_ = false;
  DateTime initDateTime_;
  double time_ = 0;
};

}  // namespace Orvalis::RealName
