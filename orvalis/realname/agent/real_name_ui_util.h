#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"

namespace Orvalis::RealName {

/// The windows that the real-name logic asks for, without knowing the views; whoever owns a UI fills the hooks.
///
/// Any thread may subscribe; the logic raises on the main thread, and the handlers run in it. A hook without handlers
/// does nothing. What a handler or a text filter throws is logged, as "<hook> Get Err:...", and never reaches the
/// logic; a filter that throws keeps its window closed.
class ORVALIS_API RealNameUiUtil {
 public:
  /// "logic" when the logic wants a verification, "Tips修改" when the player asked to change the record.
  static Event<void(std::string calledfrom)>& ShowRealNameWindowEvent();
  static Event<void()>& HideRealNameWindowEvent();
  static Event<void(std::string msg)>& ShowPlayAdditionWindowEvent();
  static Event<void(std::string msg)>& ShowPurchaseAdditionWindowEvent();
  /// Let the game rewrite a refusal; the last handler's answer counts.
  static Event<std::string(std::string msg)>& FixPlayAdditionTextEvent();
  static Event<std::string(std::string msg)>& FixPurchaseAdditionTextEvent();
  static Event<void(std::string msg)>& ShowGetServerTimeFailEvent();

  static void ShowRealNameWindow(const std::string& calledfrom);
  static void HideRealNameWindow();
  /// The play refusal or the clock warning.
  static void ShowPlayAdditionWindow(const std::string& msg);
  static void ShowPurchaseAdditionWindow(const std::string& msg);
  static void ShowGetServerTimeFailWindow(const std::string& msg);

  /// The module's texts come with their defaults, so there is nothing to load.
  static void SetTextResources() {}
};

}  // namespace Orvalis::RealName
