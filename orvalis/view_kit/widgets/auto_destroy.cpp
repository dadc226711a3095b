/*
 * Schedules one delayed call that destroys the component's own object, and lets that call be
 * withdrawn before it runs.
 */
#include "orvalis/view_kit/widgets/auto_destroy.h"

#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::view_kit {

void AutoDestroy::OnTaken() {
  if (d_time_ < 0 || pending_.IsRunning()) return;
  // The delay is read here, so a later SetDestroyTime does not move a destruction that is already
  // scheduled.
  pending_ = CallLater(TimeSpan::FromSeconds(d_time_), [this] { DoDestory(); });
}

void AutoDestroy::DoDestory() { Object().Destroy(); }

void AutoDestroy::CancelDestroy() {
  pending_.Stop();
  pending_ = {};
}

}  // namespace Orvalis::view_kit
