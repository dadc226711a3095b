#pragma once

#include <optional>

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/view_kit/views/kits.h"
#include "orvalis/view_kit/views/view_manager.h"

namespace Orvalis::view_kit {

/// What every view of a module derives from: a one-time `InitView`, show and hide that switch the view's object on and
/// off, and Back to hide, or to press the view's back button. In the account kit showing also puts the view on the
/// stack and hiding takes it off; in the real-name kit the views that want to be on it push themselves. Main thread
/// only.
template <class Kit>
class ORVALIS_API BaseUIView : public Component, public IView {
 public:
  bool Active() const override { return active_; }
  void SetActive(bool active) override { active_ = active; }

  /// A subclass finds its controls and binds its handlers here, and calls this one, which marks the view initialised.
  virtual void InitView() { hasInitView_ = true; }

  void ShowView(const ViewArguments& objects = {}) override;
  void HideView(const ViewArguments& objects = {}) override;
  /// Back hides the view, or presses its back button if it has one. Every event is taken.
  bool OnEvent(NavigationEvent navigationEvent) override;

  bool HasInitView() const { return hasInitView_; }

 protected:
  void OnWake() override;

  /// What the base show and hide do, with or without the stack.
  void Switch(bool shown, bool stacked);

  /// For a view whose way out does more than hide it. Back then presses the button, but only as the player could: not
  /// while it is hidden or disabled, or covered, as by a dialog or a loading window. A view that is not drawn at all
  /// still just hides.
  void SetBackButton(Handle<ui::Button> button);

 private:
  bool active_ = false;
  bool hasInitView_ = false;
  std::optional<Handle<ui::Button>> backButton_;
};

extern template class BaseUIView<AccountKit>;
extern template class BaseUIView<RealNameKit>;

}  // namespace Orvalis::view_kit
