#pragma once

#include "orvalis/platform/ui/internal/paint_order.h"

namespace Orvalis::ui::internal {

/// Holds the focus, and hands keys and text to the control that has it.
class Keyboard {
 public:
  static Keyboard& Current();

  const Handle<Control>& Focused() const { return focused_; }
  void SetFocus(Handle<Control> control);
  void DropFocusUnlessReachable(const PaintOrder& order);

  /// Moves the focus for a press that hit `hit` and goes to `target`. Either may be empty.
  void FollowPress(const Handle<SceneObject>& hit, const Handle<SceneObject>& target);

  /// Whether the focus was last moved by Tab.
  bool IsNavigating() const { return navigating_; }

  /// Gives the focus to the next control that takes text, or to none if there is no later one.
  void FocusNextField();

  void Press(Key key);

  /// The focused control if it takes text now.
  Handle<TextReceiver> Receiver();

  Event<> BackPressed;
  Event<bool()> BackTakers;

 private:
  void Navigate(int step);

  Handle<Control> focused_;
  bool navigating_ = false;
};

}  // namespace Orvalis::ui::internal
