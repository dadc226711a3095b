#pragma once

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/platform/ui/codecs.h"
#include "orvalis/platform/ui/graphics/pen.h"
#include "orvalis/platform/ui/host/input.h"
#include "orvalis/platform/ui/input/handlers.h"
#include "orvalis/platform/ui/layout/layout.h"

namespace Orvalis::ui {

namespace internal {
class Keyboard;
}

/// What all widgets share. A control fades while it is pressed or disabled, and has a ring while it takes keys.
///
/// One control at a time has the focus. It gets it by a press or by Tab, and loses it as soon as it is hidden, disabled
/// or wholly covered, so keys never reach through a modal window.
class ORVALIS_API Control : public Component, public PressHandler, public ClickHandler, public Drawable {
 public:
  /// The control's own flag. A disabled control still blocks the pointer.
  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool interactable) { Change(interactable_, interactable); }

  /// Whether it answers now: it is active and enabled, and neither its flag nor a `CanvasGroup` forbids it.
  bool IsUsable() const;

  /// The ring's.
  Color FocusColor() const { return focusColor_; }
  void SetFocusColor(Color color) { Change(focusColor_, color); }

  bool HasFocus() const;
  /// Does nothing unless the control is usable.
  void Focus();
  virtual bool TakesFocus() const { return true; }

  /// How strongly its node, with all below it, shows in the present state.
  float Opacity() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnClick(const PointerEvent& event) override;
  void Draw(Pen& pen) const override;

 protected:
  /// A click, or Enter.
  virtual void Activate() = 0;

  /// Tells whether the key was used.
  virtual bool OnKey(Key key);
  virtual void OnFocusChanged() {}
  /// Here: only when the focus came by a key, since a finger knows where it has been.
  virtual bool ShowsFocusRing() const;

  void OnDisable() override;

 private:
  friend class internal::Keyboard;

  bool interactable_ = true;
  Color focusColor_ = kBlack;
  bool pressed_ = false;

 public:
  static constexpr auto kFields = std::tuple{json::Field("interactable", &Control::interactable_),
                                             json::Field("focusColor", &Control::focusColor_)};
};

/// Implemented by a control that takes typed text while it has the focus.
class ORVALIS_API TextReceiver {
 public:
  virtual bool TakesText() const = 0;
  virtual void OnText(std::string_view text) = 0;
  virtual void OnComposition(std::string_view text) = 0;

 protected:
  ~TextReceiver() = default;
};

}  // namespace Orvalis::ui
