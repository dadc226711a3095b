#pragma once

#include "orvalis/base/api.h"

namespace Orvalis {

/// Makes the real-name views known to templates, as "HostRealName.UI.RealNameInfoBtn" and so on, with the view kit's
/// windows and widgets and the module's screen adapters; subscribes the adaptation's start hook, keeps toasts from
/// covering the guide, and loads the terms of the templates' fixed captions, "Localization/RealNameViews". The module's
/// program calls it when it starts, so a host need not.
ORVALIS_API void RegisterRealName();

}  // namespace Orvalis
