#pragma once

namespace HostRealName::UI {

/// Makes the real-name views and the view kit known to templates, as "HostRealName.UI.RealNameInfoBtn" and so on, and
/// keeps toasts from covering the guide. The host calls it once per runtime, before any view shows.
void RegisterRealNameViews();

}  // namespace HostRealName::UI
