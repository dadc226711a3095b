#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "orvalis/base/async/event.h"
#include "orvalis/platform/ui/host/color.h"
#include "orvalis/platform/ui/host/input.h"
#include "orvalis/platform/ui/host/shapes.h"
#include "orvalis/platform/ui/layout/alignment.h"

// An immediate-mode GUI for developer overlays: code draws its controls anew on every pass and learns there what the
// player did to them. It lies over every canvas, in screen pixels from the top left corner, and takes a press, a wheel
// turn or, while one of its fields has the focus, the keys, before the canvases see them. Main thread only.
//
//     gui::Passes() += [](gui::Pass& gui) {
//       if (gui.Button({0, 0, 200, 80}, "Reset", gui::Skin::Default().Button)) Reset();
//     };
namespace Orvalis::ui::gui {

/// A single pixel, stretched over whatever it backs. A change shows on the next pass of every style that holds it.
class Texture {
 public:
  explicit Texture(Color pixel = kWhite) : pixel_(pixel) {}

  Color GetPixel() const { return pixel_; }
  void SetPixel(Color pixel) { pixel_ = pixel; }

 private:
  Color pixel_;
};

/// How a control looks. Copy one of the skin's and change what differs.
struct Style {
  /// Nothing is drawn behind the control without one.
  std::shared_ptr<const Texture> Background;
  /// Behind a button while it is held, and behind a field that has the focus; `Background` without one.
  std::shared_ptr<const Texture> Active;
  Color TextColor = kWhite;
  float FontSize = 14;
  Alignment TextAlignment = Alignment::Left;
  ui::Padding Padding{6, 6, 4, 4};
  /// Breaks lines to stay within the control's width.
  bool WordWrap = false;
};

/// The look of each kind of control.
struct Skin {
  Style Box, Label, Button, Toggle, TextField, TextArea;

  static const Skin& Default();
};

/// What a pass is for. A pass for an input event draws nothing; the last pass of a frame draws.
enum class EventType { Repaint, PointerDown, PointerDrag, PointerUp, Wheel, Key, Text, Used };

struct InputEvent {
  EventType Type = EventType::Repaint;
  /// Of the pointer, also for the wheel.
  Point Position{0, 0};
  /// The pointer's movement, or the wheel's notches.
  Point Delta{0, 0};
  ui::Key Key = ui::Key::Enter;
  std::string Text;
};

/// One run of the code that draws the GUI. A control is known by its kind and place, so code should draw the same
/// controls at the same places in every pass of a frame.
class Pass {
 public:
  virtual ~Pass() = default;

  virtual const InputEvent& Current() const = 0;
  bool IsRepaint() const { return Current().Type == EventType::Repaint; }

  /// True in the pass of a release over the button that the press began on.
  virtual bool Button(Rect area, std::string_view text, const Style& style) = 0;
  /// A check box with its text beside it. Gives the value after this pass's click, if any.
  virtual bool Toggle(Rect area, bool on, std::string_view text, const Style& style) = 0;
  /// An editable line: a press gives it the focus, keys and text then change it, Enter or a press elsewhere ends that.
  /// Gives the text after this pass's edit, if any. While it has the focus it keeps what is being typed, whatever
  /// `text` the caller passes, so that a field that shows a live value can still be typed into.
  virtual std::string TextField(Rect area, std::string text, const Style& style) = 0;
  /// The same over several lines: Enter breaks the line. In both the back button ends the editing.
  virtual std::string TextArea(Rect area, std::string text, const Style& style) = 0;
  virtual void Label(Rect area, std::string_view text, const Style& style) = 0;
  virtual void DrawTexture(Rect area, const Texture& texture) = 0;

  /// Until the matching `EndScrollView`, controls are placed in the area's own coordinates, moved by `scroll`, and
  /// shown only inside it. The wheel and a drag over the area move it, within what the area held in the last pass.
  /// Gives the scroll position after this pass.
  virtual Point BeginScrollView(Rect area, Point scroll) = 0;
  virtual void EndScrollView() = 0;

  /// How large the text is in this style on one line, with the style's padding.
  virtual Point ContentSize(std::string_view text, const Style& style) const = 0;
};

/// Raised after the late updates of every frame: once for each input event that the GUI took since the last frame,
/// in order, then once to draw. A handler that throws is logged; the others still run.
Event<void(Pass&)>& Passes();

}  // namespace Orvalis::ui::gui
