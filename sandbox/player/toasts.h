#pragma once

#include <string>
#include <vector>

#include "orvalis/platform/scene/scene_object.h"
#include "orvalis/platform/ui/host/shapes.h"

namespace Orvalis::sandbox {

/// A toast of the account or the real-name module as the player sees it.
struct ShownToast {
  Handle<SceneObject> Node;
  std::string Text;
  /// The bubble on the screen, in pixels.
  ui::Rect Bubble;
};

/// The toasts whose bubble is drawn, laid out as the next frame shows them. Main thread only.
std::vector<ShownToast> ShownToasts();

}  // namespace Orvalis::sandbox
