#pragma once

namespace HostRealName::UI {

/// Makes the real-name views and the view kit known to templates, as "HostRealName.UI.RealNameInfoBtn" and so on, keeps
/// toasts from covering the guide, and loads the terms of the templates' fixed captions, "Localization/RealNameViews".
/// The host calls it once per runtime, before any view shows.
void RegisterRealNameViews();

}  // namespace HostRealName::UI
