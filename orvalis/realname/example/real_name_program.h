#pragma once

#include <cstdint>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/base/async/singleton.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"

namespace Orvalis::RealName::Example {

/// How a game wires the real-name module to the example views: `Init` starts the common hooks, the host component and
/// the rules, opens the guide and, when the rules ask for it, the debug panel, and sends the module's windows to the
/// views on the real-name canvas. Main thread only; the two events may be subscribed from any thread.
class ORVALIS_API RealNameProgram final : public Singleton<RealNameProgram> {
 public:
  /// The module says that the player may not play now.
  static Event<void()>& ForbidPlayEvent();
  /// A verification ended and the player may play.
  static Event<void()>& LoginOrvalEvent();

  static bool IsInit();

  /// Once per process: a second call does nothing, also after a first one that failed half-way. Registers the views
  /// and the common components unless the host did. The game installs its wrappers first,
  /// `Common::CommonWrapper::SetWrapper` and `RealNameWrapper::SetWrapper`; without them it throws
  /// `InvalidOperationError`, naming the calls, and starts nothing, so that it may be called again once they are in.
  void Init();

  // The handlers that `Init` subscribes.

  void EventShowRealNameWindow(const std::string& calledFrom);
  void EventHideRealNameWindow();
  void EventShowPlayAdditionWindow(const std::string& tips);
  void EventShowPurchaseAdditionWindow(const std::string& tips);
  void EventAdditon();
  /// Reads only whether the player may play now, not the result.
  void EventVerifyRealNameResult(const VerifyResult& result);
  void EventRemindMinute(std::int32_t minute);
  /// The tick stops while a real-name view is up, and stays stopped in the scene that the limits send the player to.
  void EventAfterViewShow();
  void EventAfterViewHide();
  /// Brings the agent's play strategy up to the pending record.
  void EnterPending();
  static void AfterVerifyRealNameResultEvent(const VerifyResult& result);
  static void GetRealNameEvent(const GetRealNameOutcome& result);

 private:
  friend Singleton<RealNameProgram>;
  RealNameProgram() = default;

  bool isInit_ = false;
  Event<void()> forbidPlay_;
  Event<void()> loginOrval_;
};

}  // namespace Orvalis::RealName::Example
