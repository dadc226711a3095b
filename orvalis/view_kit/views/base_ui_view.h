#pragma once

#include "orvalis/platform/scene/component.h"
#include "orvalis/view_kit/views/view_manager.h"

namespace Orvalis::view_kit {

/// What every view of a module derives from: a one-time `InitView`, show and hide that switch the view's object on and
/// off, and Back to hide. In the account kit showing also puts the view on the stack and hiding takes it off; in the
/// real-name kit the views that want to be on it push themselves. Main thread only.
template <class Kit>
class BaseUIView : public Component, public IView {
 public:
  bool Active() const override { return active_; }
  void SetActive(bool active) override { active_ = active; }

  /// A subclass finds its controls and binds its handlers here, and calls this one, which marks the view initialised.
  virtual void InitView() { hasInitView_ = true; }

  void ShowView(const ViewArguments& objects = {}) override;
  void HideView(const ViewArguments& objects = {}) override;
  /// Back hides the view. Every event is taken.
  bool OnEvent(NavigationEvent navigationEvent) override;

  bool HasInitView() const { return hasInitView_; }

 protected:
  void OnWake() override;

  /// What the base show and hide do, with or without the stack.
  void Switch(bool shown, bool stacked);

 private:
  bool active_ = false;
  bool hasInitView_ = false;
};

}  // namespace Orvalis::view_kit
