/*
 * Lowers the object's local z angle on each update in proportion to the frame's unscaled time.
 */
#include "orvalis/view_kit/widgets/internal/spin.h"

#include "orvalis/platform/scene/game_time.h"
#include "orvalis/platform/scene/transform.h"

namespace Orvalis::view_kit {

void Spin::OnUpdate() {
  Transform& transform = GetTransform();
  // At 360 degrees per second, a frame of 0.02 seconds turns it by 7.2 degrees.
  const float turn = degreesPerSecond_ * GameTime::Current().UnscaledDeltaSeconds();
  transform.SetLocalAngles(transform.LocalAngles() - Vector3(0, 0, turn));
}

}  // namespace Orvalis::view_kit
