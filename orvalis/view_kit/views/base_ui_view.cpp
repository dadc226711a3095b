#include "orvalis/view_kit/views/base_ui_view.h"

#include <utility>

#include "orvalis/platform/scene/scene_object.h"
#include "orvalis/view_kit/views/kits.h"

namespace Orvalis::view_kit {

template <class Kit>
void BaseUIView<Kit>::OnWake() {
  if (!hasInitView_) InitView();
}

template <class Kit>
void BaseUIView<Kit>::ShowView(const ViewArguments&) {
  Switch(true, Kit::kBaseViewJoinsStack);
}

template <class Kit>
void BaseUIView<Kit>::HideView(const ViewArguments&) {
  Switch(false, Kit::kBaseViewJoinsStack);
}

template <class Kit>
bool BaseUIView<Kit>::OnEvent(NavigationEvent navigationEvent) {
  if (navigationEvent != NavigationEvent::Back) return true;
  // A view that does not show, as in a window faded out, goes quietly.
  if (!backButton_ || !ui::IsDrawn(Object())) {
    HideView({});
  } else if (const Handle<ui::Button>& button = *backButton_; button && ui::IsReachable(*button)) {
    button->Clicked.Raise();
  }
  return true;
}

template <class Kit>
void BaseUIView<Kit>::SetBackButton(Handle<ui::Button> button) {
  backButton_ = std::move(button);
}

template <class Kit>
void BaseUIView<Kit>::Switch(bool shown, bool stacked) {
  SetActive(shown);
  if (!hasInitView_) InitView();
  if (stacked) {
    const Handle<IView> self(static_cast<IView*>(this));
    shown ? ViewManager<Kit>::PushView(self) : ViewManager<Kit>::RemoveView(self);
  }
  // A view shown for the first time wakes here, and finds itself initialised.
  Object().SetActive(shown);
}

template class BaseUIView<AccountKit>;
template class BaseUIView<RealNameKit>;

}  // namespace Orvalis::view_kit
