/*
 * Carries requests for windows from the real-name logic to whatever UI has subscribed. The event
 * accessors and the show and hide calls work on one table of hooks, so a handler added through an
 * accessor is what the matching call raises. Play and purchase refusals first pass through a text
 * filter that may reword them. The other requests go straight to their hook.
 */
#include "orvalis/realname/agent/real_name_ui_util.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/common/ui_hooks/hook.h"

namespace Orvalis::RealName {
namespace {

struct Hooks {
  Event<void(std::string)> ShowRealNameWindow;
  Event<void()> HideRealNameWindow;
  Event<void(std::string)> ShowPlayAdditionWindow;
  Event<void(std::string)> ShowPurchaseAdditionWindow;
  Event<std::string(std::string)> FixPlayAdditionText;
  Event<std::string(std::string)> FixPurchaseAdditionText;
  Event<void(std::string)> ShowGetServerTimeFail;
};

// Handed out by reference, since subscribers add their handlers to this very table.
Hooks& Table() { return Runtime::Current().Slot<Hooks>(); }

void Raise(std::string_view name, const auto& hook, const auto&... args) {
  // Leaves before the guard is entered, so a window that nobody shows costs nothing.
  if (!hook.HasHandlers()) return;
  Common::RaiseGuarded<Common::CommonFamily>(name, [&] { hook.Raise(args...); });
}

void RaiseFiltered(std::string_view name, const Event<void(std::string)>& hook,
                   const Event<std::string(std::string)>& filter, const std::string& msg) {
  if (!hook.HasHandlers()) return;
  // Without a filter Raise gives no value, and the original text is shown. An empty string from a
  // filter does count as an answer and replaces the text. The filter runs inside the guard, so
  // that its exceptions are caught like those of the window's handler.
  Common::RaiseGuarded<Common::CommonFamily>(name, [&] { hook.Raise(filter.Raise(msg).value_or(msg)); });
}

}  // namespace

Event<void(std::string)>& RealNameUiUtil::ShowRealNameWindowEvent() { return Table().ShowRealNameWindow; }
Event<void()>& RealNameUiUtil::HideRealNameWindowEvent() { return Table().HideRealNameWindow; }
Event<void(std::string)>& RealNameUiUtil::ShowPlayAdditionWindowEvent() { return Table().ShowPlayAdditionWindow; }
Event<void(std::string)>& RealNameUiUtil::ShowPurchaseAdditionWindowEvent() {
  return Table().ShowPurchaseAdditionWindow;
}
Event<std::string(std::string)>& RealNameUiUtil::FixPlayAdditionTextEvent() { return Table().FixPlayAdditionText; }
Event<std::string(std::string)>& RealNameUiUtil::FixPurchaseAdditionTextEvent() {
  return Table().FixPurchaseAdditionText;
}
Event<void(std::string)>& RealNameUiUtil::ShowGetServerTimeFailEvent() { return Table().ShowGetServerTimeFail; }

void RealNameUiUtil::ShowRealNameWindow(const std::string& calledfrom) {
  Raise("ShowRealNameWindowEvent", ShowRealNameWindowEvent(), calledfrom);
}

void RealNameUiUtil::HideRealNameWindow() { Raise("HideRealNameWindowEvent", HideRealNameWindowEvent()); }

void RealNameUiUtil::ShowPlayAdditionWindow(const std::string& msg) {
  RaiseFiltered("ShowPlayAdditionWindowEvent", ShowPlayAdditionWindowEvent(), FixPlayAdditionTextEvent(), msg);
}

void RealNameUiUtil::ShowPurchaseAdditionWindow(const std::string& msg) {
  RaiseFiltered("ShowPurchaseAdditionWindowEvent", ShowPurchaseAdditionWindowEvent(), FixPurchaseAdditionTextEvent(),
                msg);
}

void RealNameUiUtil::ShowGetServerTimeFailWindow(const std::string& msg) {
  Raise("ShowGetServerTimeFailWindow", ShowGetServerTimeFailEvent(), msg);
}

}  // namespace Orvalis::RealName
