#include "orvalis/platform/render/camera.h"

namespace Orvalis::render {

void Camera::Render() {
  const auto target = target_;  // A handler may set another.
  if (!target) return;
  if (background_) target->Fill({0, 0, target->Width(), target->Height()}, *background_);
  Drawing.Raise(*target);
}

}  // namespace Orvalis::render
