#pragma once

#include "orvalis/platform/scene/routine.h"
#include "orvalis/platform/scene/scene_object.h"
#include "orvalis/platform/ui/widgets/toggle.h"

namespace Orvalis::Services::Accounts::Sdk::UI {

/// Tells the player to tick the privacy toggle: the panel shakes six times and comes back to where it was, then the
/// red frame "PrivacyTog/Background_Red" below `framePanel` blinks three times and stays shown while the toggle is
/// still off. `running` is set meanwhile, and a second call while it is set does nothing. Start it on the view, which
/// must outlive `running`.
Routine TwinkleRedStroke(Handle<SceneObject> panel, Handle<SceneObject> framePanel, Handle<ui::Toggle> toggle,
                         bool* running);

/// Hides the red frame below `framePanel` once the toggle is on.
void HideRedFrameWhenOn(const Handle<SceneObject>& framePanel, bool on);

}  // namespace Orvalis::Services::Accounts::Sdk::UI
