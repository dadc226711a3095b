#pragma once

#include <type_traits>
#include <utility>

#include "orvalis/base/api.h"

// The UI is laid out at the end of a frame in which something changed, and before input and painting. It costs nothing
// in other frames. Main thread only, like everything in the UI.
namespace Orvalis::ui {

/// Says that something other than the scene's tree and transforms has changed how the UI looks.
ORVALIS_API void Invalidate();

/// For setters: assigns and invalidates if `value` differs, and tells whether it did.
template <class T>
bool Change(T& member, std::type_identity_t<T> value) {
  if (member == value) return false;
  member = std::move(value);
  Invalidate();
  return true;
}

/// Lays out now, for code that needs sizes before the frame ends. Only what is active under a canvas takes part.
ORVALIS_API void UpdateLayout();

/// Implemented by a component that sizes or places nodes. Widths travel down the tree and heights up, and the pass is
/// repeated until nothing moves, so a step must come to rest.
class ORVALIS_API LayoutStep {
 public:
  virtual void BeforeChildren() {}
  virtual void AfterChildren() {}

 protected:
  ~LayoutStep() = default;
};

/// Implemented by a component that knows how much room its content needs.
class ORVALIS_API Measurable {
 public:
  /// With no limit on the width.
  virtual float ContentWidth() const = 0;
  /// At the present width.
  virtual float ContentHeight() const = 0;

 protected:
  ~Measurable() = default;
};

}  // namespace Orvalis::ui
