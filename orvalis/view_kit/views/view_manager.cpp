#include "orvalis/view_kit/views/view_manager.h"

#include <algorithm>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/view_kit/views/kits.h"

namespace Orvalis::view_kit {
namespace {

template <class Kit>
struct Views {
  static Views& Current() { return Runtime::Current().Slot<Views>(); }

  std::vector<Handle<IView>> Showing;  // The top is at the back.
  std::vector<Handle<IView>> Persistent;
};

bool Offer(const Handle<IView>& view, NavigationEvent navigationEvent) {
  try {
    return (*view).OnEvent(navigationEvent);
  } catch (...) {
    console::Exception(std::current_exception());
    return false;
  }
}

}  // namespace

template <class Kit>
void ViewManager<Kit>::PushView(const Handle<IView>& view) {
  Views<Kit>::Current().Showing.push_back(view);
}

template <class Kit>
Handle<IView> ViewManager<Kit>::PopView() {
  auto& showing = Views<Kit>::Current().Showing;
  if (showing.empty()) throw InvalidOperationError("Stack empty.");
  Handle<IView> top = showing.back();
  showing.pop_back();
  return top;
}

template <class Kit>
Handle<IView> ViewManager<Kit>::PeekView() {
  const auto& showing = Views<Kit>::Current().Showing;
  if (showing.empty()) throw InvalidOperationError("Stack empty.");
  return showing.back();
}

template <class Kit>
void ViewManager<Kit>::RemoveView(const Handle<IView>& view) {
  std::erase(Views<Kit>::Current().Showing, view);
}

template <class Kit>
bool ViewManager<Kit>::IsViewStackEmpty() {
  return Views<Kit>::Current().Showing.empty();
}

template <class Kit>
bool ViewManager<Kit>::ExistPersistView(const Handle<IView>& view) {
  return std::ranges::find(Views<Kit>::Current().Persistent, view) != Views<Kit>::Current().Persistent.end();
}

template <class Kit>
void ViewManager<Kit>::AddPersistView(const Handle<IView>& view) {
  if (!ExistPersistView(view)) Views<Kit>::Current().Persistent.push_back(view);
}

template <class Kit>
void ViewManager<Kit>::RemovePersistView(const Handle<IView>& view) {
  std::erase(Views<Kit>::Current().Persistent, view);
}

template <class Kit>
bool ViewManager<Kit>::RunNavigationEvent(NavigationEvent navigationEvent) {
  const std::vector<Handle<IView>> showing = Views<Kit>::Current().Showing;
  for (auto view = showing.rbegin(); view != showing.rend(); ++view) {
    if (Offer(*view, navigationEvent)) return true;
  }
  const std::vector<Handle<IView>> persistent = Views<Kit>::Current().Persistent;
  return std::ranges::any_of(persistent, [&](const Handle<IView>& view) { return Offer(view, navigationEvent); });
}

template class ViewManager<AccountKit>;
template class ViewManager<RealNameKit>;

}  // namespace Orvalis::view_kit
