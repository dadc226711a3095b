#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/platform/scene/handle.h"
#include "orvalis/view_kit/views/kits.h"

namespace Orvalis::view_kit {

ORVALIS_ENUM(NavigationEvent, std::int32_t, Back, Home, Click, Left, Right, Up, Down);

/// What a view is given when it is shown or hidden; only the view reads it.
using ViewArguments = std::vector<std::any>;

/// Anything that the view stack holds. It must be a component.
class ORVALIS_API IView {
 public:
  virtual bool Active() const = 0;
  virtual void SetActive(bool active) = 0;
  virtual void ShowView(const ViewArguments& objects = {}) = 0;
  virtual void HideView(const ViewArguments& objects = {}) = 0;
  /// True when the event was taken, which ends its way.
  virtual bool OnEvent(NavigationEvent navigationEvent) = 0;

 protected:
  ~IView() = default;
};

/// A module's views that are shown, newest on top, and those that hear what none of them takes. It owns none of them.
/// `Kit` tells the modules apart: each has its own. Main thread only.
template <class Kit>
class ORVALIS_API ViewManager {
 public:
  /// A view may stand in the stack more than once.
  static void PushView(const Handle<IView>& view);
  /// Throw `InvalidOperationError` on an empty stack.
  static Handle<IView> PopView();
  static Handle<IView> PeekView();
  /// Takes out every occurrence, and leaves the order of the rest.
  static void RemoveView(const Handle<IView>& view);
  static bool IsViewStackEmpty();

  static bool ExistPersistView(const Handle<IView>& view);
  /// Once only.
  static void AddPersistView(const Handle<IView>& view);
  static void RemovePersistView(const Handle<IView>& view);

  /// Offers the event to the shown views from the top down, then to the persistent ones in the order of adding, until
  /// one takes it. A view that throws, or is gone, is logged and passed over. It walks copies, so views may show and
  /// hide themselves meanwhile. False when none took it.
  static bool RunNavigationEvent(NavigationEvent navigationEvent);
};

extern template class ViewManager<AccountKit>;
extern template class ViewManager<RealNameKit>;

}  // namespace Orvalis::view_kit
