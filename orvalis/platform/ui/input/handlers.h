#pragma once

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/platform/scene/geometry.h"
#include "orvalis/platform/scene/scene_object.h"

// Interfaces by which a component hears of the pointer. An event goes to the topmost graphic under the pointer, and
// from there up the tree to the first node with an enabled handler for it; all such handlers of that node are called.
namespace Orvalis::ui {

class Control;

/// Positions are on the screen, in pixels from its bottom left corner.
struct ORVALIS_API PointerEvent {
  Vector2 Position{0};
  /// The way since the last drag event, or for the first one since the press.
  Vector2 Delta{0};
  /// The node of the topmost graphic under the pointer, if any.
  Handle<SceneObject> Hovered;
};

/// Presses and clicks share their target: the first node with a handler for either.
class ORVALIS_API PressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent& event) = 0;
  /// Wherever the pointer is released, or as soon as another node takes the press over as a drag.
  virtual void OnPointerUp(const PointerEvent& event) = 0;

 protected:
  ~PressHandler() = default;
};

class ORVALIS_API ClickHandler {
 public:
  /// After a press and a release on the same target with no drag between them.
  virtual void OnClick(const PointerEvent& event) = 0;

 protected:
  ~ClickHandler() = default;
};

class ORVALIS_API DragHandler {
 public:
  /// For each move, once the pressed pointer has travelled a few pixels.
  virtual void OnDrag(const PointerEvent& event) = 0;

 protected:
  ~DragHandler() = default;
};

class ORVALIS_API WheelHandler {
 public:
  /// `notches` is positive towards the right and towards the end of a page.
  virtual void OnWheel(Vector2 notches) = 0;

 protected:
  ~WheelHandler() = default;
};

/// For a component beside a `Control`.
class ORVALIS_API SelectHandler {
 public:
  /// The control has got the focus.
  virtual void OnSelect() = 0;

 protected:
  ~SelectHandler() = default;
};

/// Raised for the back key, unless it closed a list or ended typing, or a taker took it.
ORVALIS_API Event<>& BackPressed();

/// Asked in the order of adding before `BackPressed` is raised. The first that answers true has taken the key, and
/// nobody else hears of it: so a layer of windows above the game closes its own first.
ORVALIS_API Event<bool()>& BackTakers();

/// The node of the topmost graphic that takes hits at a point of the screen.
ORVALIS_API Handle<SceneObject> HitTest(Vector2 screenPoint);

/// Whether the node, or something below it, is drawn at all: active, under a canvas, not faded or scaled to nothing.
/// It may still be covered or clipped.
ORVALIS_API bool IsDrawn(const SceneObject& node);

/// The node of the `Heading` drawn last: the title of the window in front, where a message that floats over the
/// windows would hide what the window is. None when no heading is drawn.
ORVALIS_API Handle<SceneObject> FrontHeading();
/// The same among what is drawn before `node`: the title that `node` would hide. A window that is drawn over the node,
/// as from a higher canvas, hides the node instead. While the node is not drawn, `FrontHeading()`.
ORVALIS_API Handle<SceneObject> FrontHeadingBeneath(const SceneObject& node);

/// Whether the control could be pressed now: usable, drawn, and not wholly covered, as by a modal window.
ORVALIS_API bool IsReachable(const Control& control);

}  // namespace Orvalis::ui
